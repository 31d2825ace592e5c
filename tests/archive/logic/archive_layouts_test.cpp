/*
 * Prints shipped layouts to PDF and checks the text on the pages. The helper printed() writes a
 * layout to a file, reads it back, feeds it the rows of a view through a cursor and returns the
 * text of the PDF. The test stores rows first and sets the selection that the archive view
 * follows, as the cursor fetches its rows inside the helper.
 */
#include "archive/tables/archive.h"
#include "archive/tables/distribution.h"
#include "evaluations/logic/layouts/shipped_layouts.h"
#include "office/report/layout_file.h"
#include "office/report/output.h"
#include "office/report/print_data.h"
#include "store/cursor.h"
#include "support/data_test.h"
#include "support/pdf_text.h"

#include <QDir>
#include <QProcess>

namespace fondara {
namespace {

using namespace db;

class ArchiveLayoutsTest : public DataTest
{
protected:
    /// The text of the printed pages, blanks squeezed.
    QString printed(const QString& file, const Relation& view)
    {
        const std::vector<layouts::ShippedLayout>& all = layouts::shippedLayouts();
        // Layouts are looked up by their file name, which has to match exactly.
        const auto shipped = std::ranges::find(all, file, &layouts::ShippedLayout::file);
        EXPECT_NE(shipped, all.end());
        // Through the file, as the print form reads it.
        const QString path = QDir(folder()).filePath(file);
        EXPECT_TRUE(report::writeLayout(shipped->build(), path));
        const Result<report::Layout> layout = report::readLayout(path);
        EXPECT_TRUE(layout) << layout.message().toStdString();
        // The layout's alias has to be the view's name, since the cursor below is opened under
        // that name.
        EXPECT_EQ(layout->alias, view.name());

        Cursor cursor(view, view.name(), store.get(), selection);
        // The cursor is filled before the run reads it. The run works on data, which points to
        // rows, which in turn reads the cursor, so these objects have to live until the PDF is
        // written.
        cursor.requery();
        report::CursorRows rows(cursor);
        report::PrintData data{.rows = &rows};
        // A fixed date makes the printed heading predictable.
        data.set("pdDate", QDate(2026, 12, 29));
        data.set("pcDruckInfo", QString());
        data.set("pcArchiv", "Projekt: Turm");
        report::ReportRun run(*layout, data);
        const QString pdf = QDir(folder()).filePath(file + ".pdf");
        EXPECT_TRUE(report::writePdf(run, pdf));
        // Line breaks and runs of blanks become single blanks, so texts from neighbouring fields
        // can be searched for as one phrase.
        return pdfText(pdf).simplified();
    }
};
ON_SQLITE(ArchiveLayoutsTest);

TEST_P(ArchiveLayoutsTest, TheArchiveAndTheResubmissionsPrintTheirRows)
{
    // These two values choose whose entries the archive view shows. They have to be set before
    // printed() is called.
    selection.nArchivVK = 7;
    selection.cArchivVK = "PROJEKTEV";
    store->insert(archiv, {{archiv.vk_id, 7},
                           {archiv.vktab, "PROJEKTEV"},
                           {archiv.titel, "Grundriss EG"},
                           {archiv.archivnr, "P-12"},
                           {archiv.datei, "/srv/akten/EG.pdf"}});
    // This entry has the same alias but another record number, so it must neither be printed nor
    // counted.
    store->insert(archiv,
                  {{archiv.vk_id, 8}, {archiv.vktab, "PROJEKTEV"}, {archiv.titel, "Fremd"}});
    const QString entries = printed("ARCHIV.FRX", archivv);
    EXPECT_TRUE(entries.contains("Archiveinträge")) << entries.toStdString();
    EXPECT_TRUE(entries.contains("Grundriss EG P-12")) << entries.toStdString();
    EXPECT_FALSE(entries.contains("Fremd"));
    // Whose archive it is, and how many entries it holds.
    EXPECT_TRUE(entries.contains("Archiveinträge Druckdatum: 29.12.2026 Projekt: Turm"))
        << entries.toStdString();
    EXPECT_TRUE(entries.contains("Anzahl: 1")) << entries.toStdString();

    store->insert(wiedervorlage, {{wiedervorlage.art_id, ResubmissionKind::RepaymentRequest},
                                  {wiedervorlage.titel, "Rückzahlungsanforderung KF"},
                                  {wiedervorlage.info, "Belege fehlen"},
                                  {wiedervorlage.sb_id, 1},
                                  {wiedervorlage.datum, QDate(2027, 3, 14)}});
    // This list runs on its own view, and the date has to come out in German order, 14.03.2027.
    const QString resubmissions = printed("WVLISTE.FRX", wvl);
    EXPECT_TRUE(resubmissions.contains("14.03.2027")) << resubmissions.toStdString();
    EXPECT_TRUE(resubmissions.contains("Belege fehlen")) << resubmissions.toStdString();
}

} // namespace
} // namespace fondara

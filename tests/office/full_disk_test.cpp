// The office's writers on a disk that is all but full.

#include "office/letter_package.h"
#include "office/report/layout_file.h"
#include "office/report/output.h"
#include "office/report/report_run.h"
#include "office/workbook.h"
#include "support/full_disk.h"

namespace fondara {
namespace {

QByteArray contentOf(const QString& file)
{
    QFile read(file);
    return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
}

TEST(FullDisk, NoWriterPutsACutFileInPlaceOfTheOldOneOrCallsItSaved)
{
    using Save = std::function<Outcome(const QString& file)>;
    const struct
    {
        const char* name;
        Save save;
    } writers[] = {
        {"Liste.xlsx",
         [](const QString& file) {
             Workbook workbook;
             workbook.addSheet("Auswertung").set({"A", 1}, "neu");
             return workbook.save(file);
         }},
        {"Bericht.pdf",
         [](const QString& file) {
             report::PrintData data;
             data.set("pdDate", QDate(2026, 12, 29));
             data.set("pcDruckInfo", QString());
             const report::Layout layout = report::defaultLayout("Neu", {});
             report::ReportRun run(layout, data);
             const Result<int> pages = report::writePdf(run, file);
             return pages ? Outcome() : pages.failure();
         }},
        {"BERICHT.FRX",
         [](const QString& file) {
             return report::writeLayout(report::defaultLayout("Neu", {}), file);
         }},
        {"Brief.docx",
         [](const QString& file) {
             return writePackage(file, {{"word/document.xml", QByteArray(9000, 'x')}});
         }},
    };
    for (const auto& writer : writers) {
        SCOPED_TRACE(writer.name);
        const QTemporaryDir folder;
        const QString file = folder.filePath(writer.name);
        ASSERT_TRUE(writer.save(file));
        const QByteArray old = contentOf(file);
        Outcome saved;
        {
            const FullDisk disk(old.size() / 2);
            saved = writer.save(file);
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(contentOf(file), old);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{writer.name});
    }
}

} // namespace
} // namespace fondara

/*
 * Sets up what an export method reads and takes the xlsx file it writes apart into cells that a
 * test can compare. A test stores a definition with define, fills abfrage through evaluate or
 * addResult, hands inputFor to an export method and opens the file named by written with Unpacked.
 * Unpacked reads the shared strings and styles once in its constructor, and each later cell
 * look-up resolves the cell's indexes against those lists. evaluate and addResult work on the same
 * local store, so rows added by hand stand beside whatever is already there.
 */
#pragma once

// A store with what an evaluation leaves for its workbooks, and a written workbook read back.

#include "exports/logic/export_methods.h"

#include "evaluations/logic/evaluation.h"
#include "evaluations/logic/result_table.h"
#include "evaluations/tables/definitions.h"
#include "evaluations/tables/result_table.h"
#include "support/data_test.h"

#include <QProcess>

namespace fondara {

/// One cell as the file holds it.
struct StoredCell
{
    QString value;   ///< the text, or the number as written
    QString formula; ///< without "="
    QString format;  ///< the element of its look in styles.xml, with its font, lines and number
};

/// A written workbook, unpacked.
class Unpacked
{
public:
    // An xlsx file is a zip archive, which the tar mode of CMake unpacks. A failure is recorded
    // but does not stop the constructor: the parts then read as empty and later look-ups find
    // nothing.
    explicit Unpacked(const QString& path)
    {
        QProcess unzip;
        unzip.setWorkingDirectory(m_folder.path());
        unzip.start(CMAKE_PROGRAM, {"-E", "tar", "xf", path});
        EXPECT_TRUE(unzip.waitForFinished() && unzip.exitCode() == 0) << path.toStdString();
        // One entry per si element, even an empty one, because cells refer to these texts by
        // position. A text in several runs has several t elements, which are joined.
        for (const QString& text : all("<si>(.*?)</si>", part("sharedStrings")))
            m_strings << all("<t[^>]*>(.*?)</t>", text).join("");
        const QString styles = part("styles");
        const QStringList fonts = all("(<font>.*?</font>)", styles);
        const QStringList borders = all("(<border[ >].*?</border>|<border/>)", styles);
        const QStringList fills = all("(<fill>.*?</fill>)", styles);
        // Only the xf elements inside cellXfs count: a cell's s attribute is a position in that
        // list, and those of cellStyleXfs would shift it.
        const QString xfs = all("<cellXfs[^>]*>(.*?)</cellXfs>", styles).value(0);
        for (const QString& xf : all("(<xf [^>]*?(?:/>|>.*?</xf>))", xfs)) {
            const int font = all("fontId=\"(\\d+)\"", xf).value(0).toInt();
            const int border = all("borderId=\"(\\d+)\"", xf).value(0).toInt();
            const int number = all("numFmtId=\"(\\d+)\"", xf).value(0).toInt();
            const int fill = all("fillId=\"(\\d+)\"", xf).value(0).toInt();
            // The look becomes one searchable string. An xf with fontId 2 and borderId 1 gets the
            // third font and the second border appended. A built-in number format has no numFmt
            // element, so it shows only by its id in the xf.
            m_formats << xf + fonts.value(font) + borders.value(border) + fills.value(fill)
                             + all("(<numFmt numFmtId=\"" + QString::number(number) + "\"[^>]*/>)",
                                   styles)
                                   .value(0);
        }
    }

    StoredCell cell(const QString& address, int sheet = 1) const
    {
        const QString xml = part("worksheets/sheet" + QString::number(sheet));
        // The closing quote keeps B1 from matching B10. A cell absent from the sheet gives empty
        // strings, as an empty cell does, so a check for an empty value passes for both.
        const QRegularExpression element("<c r=\"" + address + "\"([^>]*?)(?:/>|>(.*?)</c>)");
        const QRegularExpressionMatch found = element.match(xml);
        if (!found.hasMatch())
            return {};
        return read(found.captured(1), found.captured(2));
    }

    StoredCell read(const QString& attributes, const QString& inner) const
    {
        StoredCell cell;
        cell.formula = all("<f>(.*?)</f>", inner).value(0);
        cell.value = all("<v>(.*?)</v>", inner).value(0);
        // With t="s" the value is an index into the shared strings: 4 stands for the fifth text.
        // Otherwise the content of v stays as it is, such as 0.6.
        if (attributes.contains("t=\"s\""))
            cell.value = m_strings.value(cell.value.toInt());
        cell.format = m_formats.value(all("s=\"(\\d+)\"", attributes).value(0).toInt());
        return cell;
    }

    /// Every cell of a sheet that holds something or has a look, in the order of the file.
    std::vector<std::pair<QString, StoredCell>> cells(int sheet) const
    {
        std::vector<std::pair<QString, StoredCell>> found;
        const QString xml = part("worksheets/sheet" + QString::number(sheet));
        static const QRegularExpression element("<c r=\"([A-Z]+\\d+)\"([^>]*?)(?:/>|>(.*?)</c>)");
        for (const QRegularExpressionMatch& match : element.globalMatch(xml))
            found.emplace_back(match.captured(1), read(match.captured(2), match.captured(3)));
        return found;
    }

    /// In the order in which they stand, which is that of their files.
    QStringList sheetNames() const { return all("<sheet name=\"(.*?)\"", part("workbook")); }

    QString folder() const { return m_folder.path(); }

    // The name is relative to xl and has no ending: worksheets/sheet1 leads to
    // xl/worksheets/sheet1.xml. A part that cannot be opened reads as empty text.
    QString part(const QString& name) const
    {
        QFile file(m_folder.filePath("xl/" + name + ".xml"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Returns the first capture group of each match, so a pattern needs one, and further groups
    // are dropped. The dot also matches line breaks.
    static QStringList all(const QString& pattern, const QString& text)
    {
        QStringList found;
        for (const QRegularExpressionMatch& match :
             QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption)
                 .globalMatch(text))
            found << match.captured(1);
        return found;
    }

private:
    QTemporaryDir m_folder;
    QStringList m_strings;
    QStringList m_formats;
};

inline bool isBold(const StoredCell& cell)
{
    return cell.format.contains("<b/>");
}

/// A data store with the example data, a local store and the export folder's parent.
class ExportTest : public DataTest
{
protected:
    ExportTest() : workspace(selection)
    {
        workspace.attach(Place::Local, Store::create(newLocation(), Place::Local));
        workspace.attach(Place::Data, Store::open(store->location(), Place::Data));
        makeAbfrTab(workspace);
    }

    // Returns the key of the new row. The years 2024 to 2026 and the dates are fixed, and tests
    // expect them in headings and sheet names.
    int define(Auswertungstyp type, const QString& title, Kriterium criterion = {},
               Kriterium reference = {})
    {
        return store->transaction([&] {
            return store->insert(db::sysabfragen, {{db::sysabfragen.abfr_id, type},
                                                   {db::sysabfragen.titel, title},
                                                   {db::sysabfragen.jahr1, 2024},
                                                   {db::sysabfragen.jahr2, 2026},
                                                   {db::sysabfragen.azrvon, QDate(1990, 1, 1)},
                                                   {db::sysabfragen.azrbis, QDate(2026, 12, 31)},
                                                   {db::sysabfragen.kriterium, criterion},
                                                   {db::sysabfragen.bezug, reference}});
        });
    }

    // The definition must exist already. Today is the same fixed day as in evaluate, independent
    // of Clock, so a heading with the date can be compared as text.
    ExportInput inputFor(int definition)
    {
        ExportInput input{
            local(),  *store,        selection, *store->find(db::sysabfragen, definition),
            "Berger", "Kriterium A", "Bezug B"};
        input.localFolder = folder.path() + "/";
        input.today = QDate(2026, 6, 15);
        QDir().mkpath(exportFolderIn(input.localFolder)); // as the form does before it exports
        return input;
    }

    /// Runs the definition as the evaluation form does before it exports. The result is the
    /// condition on the rows of `kplst1v` that type 6 leaves.
    Predicate evaluate(int definition)
    {
        EvaluationRun run{*store,
                          workspace,
                          selection,
                          *store->find(db::sysabfragen, definition),
                          folder.path() + "/",
                          QDate(2026, 6, 15)};
        const Result<> done = runEvaluation(run);
        EXPECT_TRUE(done) << done.message().toStdString();
        return run.accountFilter;
    }

    /// Hand-made result rows of a cross table.
    void addResult(int item, const QString& caption, const QString& reference, int cases,
                   std::vector<Money> amounts, bool isSum = false)
    {
        // The first amount goes to btrg(1), and sum1 takes the total of the list: 60 and 40 give
        // 100. An empty list sets no btrg at all. The cases end up in num1, which type 7 shows as
        // a year.
        Money total;
        Row row = local().newRow(db::abfrage);
        for (size_t at = 0; at < amounts.size(); ++at) {
            row.set(db::abfrage.btrg(int(at) + 1), amounts[at]);
            total += amounts[at];
        }
        row.set(db::abfrage.grp1, item);
        row.set(db::abfrage.grptxt1, caption);
        row.set(db::abfrage.grptxt2, reference);
        row.set(db::abfrage.num1, cases);
        row.set(db::abfrage.sum1, total);
        row.set(db::abfrage.przs1, 100_dec);
        row.set(db::abfrage.summe, isSum);
        local().insertAll(db::abfrage, {row});
    }

    Store& local() { return workspace.store(Place::Local); }
    QString written(const QString& name) const
    {
        return folder.filePath("Excel-Auswertung/" + name);
    }

    Workspace workspace;
    QTemporaryDir folder;
};

} // namespace fondara

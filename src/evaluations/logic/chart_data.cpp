/*
 * Turns the result tables of a run, or the open project list, into a chart sheet, and converts
 * that sheet to and from tab-separated text. makeChartSheet() picks the source by the method name,
 * refuses it above maxChartRows, and fills labels and amounts with the help of the functions above
 * it. text() and parse() are a pair: header line, blank line and number format can only change in
 * both together.
 */
#include "evaluations/logic/chart_data.h"

#include "evaluations/tables/result_table.h"
#include "evaluations/tables/work_tables.h"
#include "projects/tables/project_views.h"

#include <set>

namespace fondara {

namespace {

using db::abfrage;

// The limit is spelled out in the message, so this text has to change together with maxChartRows.
const QString tooManyRows =
    "Graph unterstützt maximal 255 Datensätze. Verfeinern Sie bitte die Kriterien.";
// The leading blanks belong to the series title: text() writes them out and parse() keeps them, as
// neither trims.
const QString expenses = "            Ausgaben";
const QString noTable = "Diagrammtabelle konnte nicht geöffnet werden!";

// Cuts the cents off toward zero: 19,99 becomes 19 and -19,99 becomes -19. The cross tables use
// this and the expense charts use rounded(), so the same amount can differ by one between them.
Money whole(Money amount)
{
    return Money::fromUnits(amount.scaled() / 100);
}

Money rounded(Money amount)
{
    return Money::fromUnits(arithmetic::divideRounded(amount.scaled(), 100));
}

// Writes a decimal comma and no thousands separators, the form that parseNumber() reads back. The
// cents are padded to two digits: 1205 gives "12,05", while "12,5" would be read as 12,50.
QString numberText(Money amount, bool withCents)
{
    const qint64 cents = amount.scaled();
    QString text = QString::number(cents / 100);
    // The integer division loses the sign of amounts between -1 and 0: -50 / 100 is 0, so the
    // minus is set here and the text becomes "-0,50".
    if (cents < 0 && cents / 100 == 0)
        text = "-0";
    if (withCents)
        text += "," + QString("%1").arg(qAbs(cents % 100), 2, 10, QChar('0'));
    return text;
}

Money parseNumber(const QString& text)
{
    QString plain = text.trimmed();
    // The sign is taken off first and put back at the end, because the cents count in the
    // direction of the whole part: "-12,50" is -(1200 + 50), and the minus of "-0,50" would vanish
    // in the integer 0.
    const bool negative = plain.startsWith('-');
    if (negative)
        plain.remove(0, 1);
    const QStringList parts = plain.split(',');
    qint64 cents = parts.value(0).toLongLong() * 100;
    // A single digit means tenths, so "5" is filled up to "50"; digits after the second are cut,
    // not rounded.
    if (parts.size() > 1)
        cents += parts[1].left(2).leftJustified(2, '0').toLongLong();
    return Money::fromScaled(negative ? -cents : cents);
}

/// The rows of a result table, in the order in which a run left them.
std::vector<Row> resultRows(Workspace& workspace, const Table& table)
{
    return workspace.store(Place::Local).rows(table);
}

ChartSheet crossTableSheet(const std::vector<Row>& rows, const QStringList& accountTitles,
                           int accounts)
{
    ChartSheet sheet;
    // As many account series as there are group accounts, up to eight.
    const int count = std::min(accounts, int(accountTitles.size()));
    sheet.series << "Summe";
    for (int n = 0; n < count; ++n)
        sheet.series << accountTitles[n];
    // The row label alone would not tell the criterion groups apart.
    std::set<int> criteria;
    // Sum rows share the key -1 whatever their grp1 holds. Rows of one group 5 plus a sum row thus
    // count as two criteria, and the labels get grptxt1 as a prefix.
    for (const Row& row : rows)
        criteria.insert(row[abfrage.summe] ? -1 : row[abfrage.grp1]);
    for (const Row& row : rows) {
        const QString label = criteria.size() > 1 ? row[abfrage.grptxt1].trimmed() + ": "
                                                        + row[abfrage.grptxt2].trimmed()
                                                  : row[abfrage.grptxt2].trimmed();
        ChartSheet::Category category{label, {whole(row[abfrage.sum1])}};
        // The btrg columns count from 1 and the titles from 0: btrg(1) belongs to
        // accountTitles[0], the series right after "Summe".
        for (int n = 1; n <= count; ++n)
            category.values.push_back(whole(row[abfrage.btrg(n)]));
        sheet.categories.push_back(category);
    }
    return sheet;
}

} // namespace

// Nothing is escaped, so series names and labels must hold neither a tab nor a line break.
QString ChartSheet::text() const
{
    QString text = " ";
    for (const QString& name : series)
        text += "\t" + name;
    text += "\r\n\r\n";
    for (const Category& category : categories) {
        text += category.label;
        for (Money value : category.values)
            text += "\t" + numberText(value, withCents);
        text += "\r\n";
    }
    return text;
}

ChartSheet ChartSheet::parse(const QString& text)
{
    ChartSheet sheet;
    const QStringList lines = text.split("\r\n");
    if (lines.isEmpty())
        return sheet;
    sheet.series = lines.front().split('\t').mid(1);
    for (qsizetype n = 2; n < lines.size(); ++n) {
        if (lines[n].isEmpty())
            continue;
        const QStringList cells = lines[n].split('\t');
        Category category{cells.front(), {}};
        for (qsizetype c = 1; c < cells.size(); ++c) {
            category.values.push_back(parseNumber(cells[c]));
            // The text does not carry the flag itself: a comma in one value sets it for the whole
            // sheet.
            sheet.withCents = sheet.withCents || cells[c].contains(',');
        }
        sheet.categories.push_back(category);
    }
    return sheet;
}

Result<ChartSheet> makeChartSheet(Workspace& workspace, const QString& name,
                                  const QStringList& accountTitles)
{
    const QString method = name.trimmed().toLower();
    if (method == "maketabpv") {
        // The project list comes from a cursor of the workspace and needs no local store, so it is
        // handled before the check for one.
        Cursor* projects = workspace.find(db::projektev);
        if (!projects)
            return refuse(noTable);
        if (projects->count() > maxChartRows)
            return refuse(tooManyRows);
        ChartSheet sheet;
        // These amounts go in with their cents, which text() would leave out without the flag.
        sheet.withCents = true;
        sheet.series << "HSTK"
                     << "GENEHMIGT";
        for (const Row& row : projects->rows())
            sheet.categories.push_back(
                {row[db::projektev.wopla].trimmed() + " - " + row[db::projektev.objart].trimmed(),
                 {row[db::bgprojekte.sollkosten], row[db::bgprojekte.genehmigt]}});
        return sheet;
    }
    if (!workspace.hasStore(Place::Local))
        return refuse(noTable);
    if (method == "maketab300" || method == "maketab301") {
        const std::vector<Row> rows = resultRows(workspace, abfrage);
        if (rows.size() > size_t(maxChartRows))
            return refuse(tooManyRows);
        return crossTableSheet(rows, accountTitles, 8);
    }
    if (method == "maketab302") {
        // The sums per year and account profile that end the alpha list.
        std::vector<Row> rows = workspace.store(Place::Local).rows(abfrage, abfrage.summe);
        // The filter has already run, so the limit counts the sum rows alone, however long the
        // list before them is.
        if (rows.size() > size_t(maxChartRows))
            return refuse(tooManyRows);
        ChartSheet sheet;
        sheet.series << expenses;
        for (const Row& row : rows)
            sheet.categories.push_back({QString::number(row[abfrage.num1]) + ": "
                                            + row[abfrage.text1].trimmed() + " - "
                                            + row[abfrage.text2].trimmed(),
                                        {rounded(row[abfrage.btrg(1)])}});
        return sheet;
    }
    if (method == "maketab303") {
        // Only a run of type 4 makes its sums.
        if (!workspace.store(Place::Local).hasTable(db::abfrgsum))
            return refuse(noTable);
        const std::vector<Row> rows = resultRows(workspace, db::abfrgsum);
        if (rows.size() > size_t(maxChartRows))
            return refuse(tooManyRows);
        ChartSheet sheet;
        sheet.series << expenses;
        std::set<QString> clerks;
        // The first label already depends on whether there is more than one clerk, so they are
        // gathered in a pass of their own.
        for (const Row& row : rows)
            clerks.insert(row[db::abfrgsum.kriterium]);
        for (const Row& row : rows)
            // With several clerks the label names the clerk as well.
            sheet.categories.push_back(
                {(clerks.size() > 1 ? row[db::abfrgsum.kriterium].trimmed() + " - " : QString())
                     + row[db::abfrgsum.hhj].trimmed() + ": " + row[db::abfrgsum.fmag].trimmed()
                     + " - " + row[db::abfrgsum.fma].trimmed(),
                 {rounded(row[db::abfrgsum.btrg1])}});
        return sheet;
    }
    if (method == "maketab304") {
        // The distribution over the accounts that closes the project groups.
        std::vector<Row> rows = workspace.store(Place::Local).rows(abfrage, abfrage.grp1 == 2);
        if (rows.size() > size_t(maxChartRows))
            return refuse(tooManyRows);
        ChartSheet sheet;
        sheet.series << expenses;
        for (const Row& row : rows)
            sheet.categories.push_back(
                {row[abfrage.text7].trimmed() + ": ", {rounded(row[abfrage.btrg(1)])}});
        return sheet;
    }
    // A method that is not in the list prepares nothing, and says nothing.
    return refuse(QString());
}

} // namespace fondara

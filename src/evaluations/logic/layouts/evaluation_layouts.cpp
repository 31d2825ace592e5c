// The layouts that print the results of the seven evaluation types, report ids 300 to 306.

#include "accounts/tables/budget_year.h"
#include "evaluations/logic/layouts/list_layout.h"
#include "evaluations/logic/layouts/shipped_layouts.h"
#include "evaluations/tables/definitions.h"
#include "evaluations/tables/first_rows.h"
#include "evaluations/tables/result_table.h"
#include "evaluations/tables/work_tables.h"
#include "office/report/layout_file.h"

namespace fondara::layouts {

namespace {

using report::Layout;

const db::Abfrage& a = db::abfrage;

ListColumn text(const Field& field, const char* heading, double width)
{
    return {heading, name(field), width};
}

ListColumn number(const Field& field, const char* heading, double width)
{
    return {heading, name(field), width, Shown::Number};
}

ListColumn amount(const Field& field, const char* heading, bool summed = false, double width = 24)
{
    return {heading, name(field), width, Shown::Amount, summed};
}

QString accountTitle(int number)
{
    return "paKtoName" + QString::number(number);
}

/// The amount of the group account `number`, headed by its title, which the window sets. Where
/// there are fewer group accounts, the column stays empty.
ListColumn account(int number, double width = 24)
{
    ListColumn column = amount(a.btrg(number), "", false, width);
    column.heading = accountTitle(number);
    column.headingIsExpression = true;
    column.shownWhen = "not empty(" + column.heading + ")";
    return column;
}

/// A page has room for eight group accounts, but an evaluation holds up to twenty. With more than
/// eight, the last column holds the rest, which a line under the title names, so that every
/// amount is on the page and each row adds up to its sum. The workbooks hold them one by one.
constexpr int accountsOnAPage = 8;
const QString restHeading = "Weitere Gruppenkonten";
/// Type 2 computes fewer.
constexpr int costStatementAccounts = 11;
/// The first group text of the rows that sum over all criteria, as the cross tables write it.
const QString overAllText = "Summenbildung über alles!!!";

QString hasRest()
{
    return "not empty(" + accountTitle(accountsOnAPage + 1) + ")";
}

/// The group accounts from the eighth to `last`, which an evaluation computes, one by one or,
/// with more than eight, their rest in the eighth column.
std::vector<ListColumn> accountColumns(int last, double width)
{
    std::vector<ListColumn> columns;
    for (int n = 1; n < accountsOnAPage; ++n)
        columns.push_back(account(n, width));
    ListColumn rest = account(accountsOnAPage, width);
    QStringList amounts;
    for (int n = accountsOnAPage; n <= last; ++n)
        amounts << name(a.btrg(n));
    rest.expression = "iif(" + hasRest() + ", " + amounts.join(" + ") + ", "
                      + name(a.btrg(accountsOnAPage)) + ")";
    rest.heading = "iif(" + hasRest() + ", " + quoted(restHeading) + ", " + rest.heading + ")";
    columns.push_back(rest);
    return columns;
}

/// The group accounts that the last column holds when it holds the rest.
QString restNote(int last)
{
    QString names = accountTitle(accountsOnAPage);
    for (int n = accountsOnAPage + 1; n <= last; ++n)
        names += " + iif(empty(" + accountTitle(n) + "), \"\", \", \" + " + accountTitle(n) + ")";
    QString note = quoted(restHeading + ": ") + " + " + names;
    // The cost statement computes fewer than there may be.
    if (last < db::Abfrage::amountCount)
        note +=
            " + iif(empty(" + accountTitle(last + 1) + "), \"\", "
            + quoted(QString(". Die Auswertung umfasst nur die ersten %1 Gruppenkonten.").arg(last))
            + ")";
    return note;
}

/// Every result names the definition that made it, with its head and foot texts. A long text
/// takes another line rather than a smaller font.
ListLayout resultList(const QString& title, const QString& alias, std::vector<ListColumn> columns,
                      bool total)
{
    for (ListColumn& column : columns)
        column.grows = column.shown == Shown::Text;
    const QString definition = db::sysabfragenv.name() + ".";
    return {.title = title,
            .alias = alias,
            .landscape = true,
            .subtitles = {"trim(" + definition + name(db::sysabfragen.titel) + ")"},
            .columns = std::move(columns),
            .total = total,
            .headText = definition + name(db::sysabfragen.repkopf),
            .footText = definition + name(db::sysabfragen.repfuss)};
}

/// Types 1 and 2: a row per criterion and reference, for up to `accounts` group accounts; the rows
/// that sum over all criteria come with the result, last, and print as a block of their own.
Layout crossTable(const QString& title, int accounts)
{
    std::vector<ListColumn> columns = {text(a.grptxt1, "Kriterium", 30),
                                       text(a.grptxt2, "Bezug", 24), number(a.num1, "Fälle", 10)};
    std::vector<ListColumn> amounts = accountColumns(accounts, 20);
    amounts.push_back(amount(a.sum1, "Summe"));
    columns.insert(columns.end(), amounts.begin(), amounts.end());
    ListLayout list = resultList(title, a.name(), columns, false);
    list.headNote = restNote(accounts);
    list.headNoteWhen = hasRest();

    // The block's amounts stand under those of the rows above.
    std::vector<ListColumn> overAll = {text(a.grptxt2, "Bezug", 30 + 2 + 24),
                                       number(a.num1, "Fälle", 10)};
    for (ListColumn& column : amounts)
        column.summed = true;
    overAll.insert(overAll.end(), amounts.begin(), amounts.end());
    list.closingBlock = ListBlock{.rows = "trim(" + name(a.grptxt1) + ") == " + quoted(overAllText),
                                  .title = "Summenbildung über alles",
                                  .columns = overAll};
    list.closingBlock->columns.front().grows = true;
    return listLayout(list);
}

/// Type 3: a row per section with its amount in each group account, in the order of its place
/// or of its parish; then the sums per budget year and account profile that come with the
/// result, as a block of their own.
Layout alphaList(const QString& title, bool byParish)
{
    std::vector<ListColumn> columns = {text(a.text1, "Standort", 19),
                                       text(a.grptxt2, "Kirchengemeinde", 20)};
    if (byParish)
        std::swap(columns[0], columns[1]);
    columns.insert(columns.end(), {text(a.text2, "Gebäude", 30), text(a.text5, "Bauabschnitt", 20),
                                   number(a.text8, "St.", 5)});
    const std::vector<ListColumn> amounts = accountColumns(db::Abfrage::amountCount, 19);
    columns.insert(columns.end(), amounts.begin(), amounts.end());
    ListLayout list = resultList(title, a.name(), columns, false);
    list.headNote = restNote(db::Abfrage::amountCount);
    list.headNoteWhen = hasRest();
    list.closingBlock = ListBlock{
        .rows = name(a.summe),
        .title = "Summen je Haushaltsjahr und Konto",
        .columns = {number(a.num1, "Jahr", 12), text(a.text1, "Gruppenkonto", 50),
                    text(a.text2, "Unterkonto", 50), amount(a.btrg(1), "Res./Gen. netto", true, 28),
                    amount(a.btrg(2), "Ausgezahlt", true, 28)}};
    for (ListColumn& column : list.closingBlock->columns)
        column.grows = column.shown == Shown::Text;
    return listLayout(list);
}

Layout layoutOf(const QString& file)
{
    if (file == "awt1")
        return crossTable("Auswertung: Kriterium/Bezug mit Gruppenkonten",
                          db::Abfrage::amountCount);
    if (file == "awt2")
        return crossTable("Kostenaufstellung", costStatementAccounts);
    if (file == "awt3")
        return alphaList("Alphaliste", false);
    if (file == "awt3kg")
        return alphaList("Alphaliste nach Kirchengemeinden", true);
    if (file == "awt4")
        return listLayout(
            resultList("SB: Objekt-Projektliste (Details)", a.name(),
                       {text(a.grptxt1, "Sachbearbeiter", 28), text(a.grptxt2, "Objekt", 46),
                        text(a.grptxt4, "Bauabschnitt", 36), text(a.text5, "Jahr", 16),
                        text(a.text6, "Gruppenkonto", 30), amount(a.btrg(1), "Res./Gen.", true),
                        amount(a.btrg(2), "Ausgezahlt", true), amount(a.btrg(3), "Korrektur", true),
                        amount(a.btrg(4), "Reserviert", true)},
                       true));
    if (file == "awt4sum") {
        const db::Abfrgsum& s = db::abfrgsum;
        return listLayout(
            resultList("SB: Summen je Haushaltsjahr und Konto", s.name(),
                       {text(s.kriterium, "Sachbearbeiter", 40), text(s.hhj, "Jahr", 20),
                        text(s.fmag, "Gruppenkonto", 45), text(s.fma, "Unterkonto", 45),
                        amount(s.btrg1, "Res./Gen.", true), amount(s.btrg2, "Ausgezahlt", true),
                        amount(s.btrg3, "Korrektur", true), amount(s.btrg4, "Reserviert", true)},
                       true));
    }
    if (file == "awt5") {
        ListLayout list =
            resultList("SB: Objekt-Projektliste (Gruppen)", a.name(),
                       {text(a.grptxt2, "Standort", 30), text(a.text1, "Kirchengemeinde", 36),
                        text(a.text2, "Gebäude", 50), text(a.grptxt3, "Projekt", 40),
                        text(a.text7, "Konto", 50), amount(a.btrg(1), "Betrag"),
                        amount(a.btrg(2), "Laufende Summe", false, 28)},
                       false);
        // Only the first row of a project names it.
        list.continued = ListContinued{.expression = name(a.num4), .namingColumns = 4};
        // The rows that distribute the total over the accounts come last.
        list.closingBlock =
            ListBlock{.rows = name(a.grp1) + " == 2",
                      .title = "Aufteilung auf Konten",
                      .columns = {text(a.text7, "Konto", 30 + 36 + 50 + 40 + 50 + 4 * 2),
                                  amount(a.btrg(1), "Betrag", true),
                                  amount(a.btrg(2), "Laufende Summe", false, 28)}};
        list.closingBlock->columns.front().grows = true;
        return listLayout(list);
    }
    if (file == "awt6") {
        const db::Kplst1v& k = db::kplst1v;
        const db::HhjFma& h = db::hhj_fma;
        return listLayout(
            resultList("Finanzierungskonten", k.name(),
                       {number(h.hhj_id, "Jahr", 12), text(k.fmag, "Gruppenkonto", 45),
                        text(k.fma, "Unterkonto", 45), amount(h.betrag1, "Budget", true),
                        amount(h.betrag2, "Reserviert", true), amount(h.betrag3, "Genehmigt", true),
                        amount(h.betrag4, "Gebucht", true), amount(h.sperrbtrg, "Gesperrt", true)},
                       true));
    }
    if (file == "awt7")
        return listLayout(resultList(
            "Finanzierungskonten erweitert", a.name(),
            {text(a.grptxt1, "Gruppenkonto", 30), text(a.grptxt2, "Unterkonto", 28),
             number(a.num1, "Jahr", 10), text(a.text1, "Standort", 24),
             text(a.text2, "Gebäude", 52), text(a.text5, "Bauabschnitt", 38),
             amount(a.btrg(1), "Res./Gen.", true, 22), amount(a.btrg(2), "Korrektur", true, 22),
             amount(a.btrg(3), "Ausgezahlt", true, 22)},
            true));
    return {};
}

} // namespace

std::vector<ShippedLayout> evaluationLayouts()
{
    std::vector<ShippedLayout> shipped;
    for (const EvaluationReport& entry : evaluationReports()) {
        const QString file = entry.file;
        shipped.push_back({.repId = entry.reportId,
                           .titel = entry.title,
                           .file = file + report::reportExtension,
                           .methode = entry.method,
                           .build = [file] { return layoutOf(file); },
                           .isStandard = entry.isStandard});
    }
    return shipped;
}

} // namespace fondara::layouts

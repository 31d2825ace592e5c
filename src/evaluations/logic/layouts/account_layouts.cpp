// The layouts of the account management, the account viewer and the account forms.

#include "accounts/tables/print_table.h"
#include "evaluations/logic/layouts/list_layout.h"
#include "evaluations/logic/layouts/shipped_layouts.h"
#include "financing/tables/financing_views.h"

namespace fondara::layouts {

using namespace report;

namespace {

// Both constants are expressions that the report evaluates, hence the quotes inside them: the
// label is a literal, joined to the value of pcKonto or to the formatted pnBudget.
const QString account = "\"Konto: \" + pcKonto";
const QString budget = "\"Budget: \" + format(pnBudget, \"99,999,999,999.99\")";

ShippedLayout years()
{
    // The column names come from the table hhj, while the rows come from the view vhhj, so the
    // view has to carry the same names. The balance is budget less approved, plus booked, less
    // reserved and blocked: 1000 - 300 + 100 - 200 - 50 = 550. The sub-account budgets in betrag2
    // do not enter it.
    const db::Hhj& h = db::hhj;
    ListLayout list{
        .title = "Haushaltsjahre",
        .alias = db::vhhj.name(),
        .landscape = true,
        .columns =
            {
                {"HHJ", name(h.jahr), 10, Shown::Number},
                {"von", name(h.von), 17, Shown::Date},
                {"bis", name(h.bis), 17, Shown::Date},
                {"HHJ-Etat", name(h.betrag1), 24, Shown::Amount},
                {"UK-Budgets", name(h.betrag2), 24, Shown::Amount},
                {"gebucht", name(h.betrag5), 24, Shown::Amount},
                {"reserviert", name(h.betrag6), 24, Shown::Amount},
                {"genehmigt", name(h.betrag3), 24, Shown::Amount},
                {"gesperrt", name(h.sperrbtrg), 24, Shown::Amount},
                {"Saldo", "betrag1 - betrag3 + betrag5 - betrag6 - sperrbtrg", 24, Shown::Amount},
                {"abg.", "iif(abgeschl, \"X\", \"\")", 8, Shown::Number},
            },
        .total = false};
    // The list is captured by value, here and in the other builders, because the local variable is
    // gone by the time the layout is built.
    return {1, "Haushaltsjahre", "HAUSHALTSJAHRE.FRX", {}, [list] { return listLayout(list); }};
}

/// The columns of a group account in a year, after `first`.
std::vector<ListColumn> groupColumns(ListColumn first, bool summed)
{
    // The numbered amounts mean other things than in years(): here betrag5 holds the sub-account
    // budgets, betrag4 the booked and betrag2 the reserved amount. The last balance starts from
    // the sub-account budgets, not from the group's own: 800 - 200 - 300 + 100 - 50 = 350. What
    // the group has not yet handed down, betrag1 - betrag5, stands in a column of its own.
    const db::HhjFmag& g = db::hhj_fmag;
    // The flag applies to all eight amount columns alike; the leading column brings its own
    // settings.
    const auto amount = [summed](const char* heading, const QString& expression) {
        return ListColumn{heading, expression, 24, Shown::Amount, summed};
    };
    return {
        std::move(first),
        amount("GK-Etat", name(g.betrag1)),
        amount("UK-Budgets", name(g.betrag5)),
        amount("GK-Saldo", "betrag1 - betrag5"),
        amount("gebucht", name(g.betrag4)),
        amount("reserviert", name(g.betrag2)),
        amount("genehmigt", name(g.betrag3)),
        amount("gesperrt", name(g.sperrbtrg)),
        amount("Saldo", "betrag5 - betrag2 - betrag3 + betrag4 - sperrbtrg"),
    };
}

ShippedLayout groupYears()
{
    // One group account over several years: the title is read from the row for the subtitle, the
    // year leads the columns, and nothing is summed. groupsOfYear() prints the same view the other
    // way round, with the year in the subtitle and sums under the amounts.
    ListLayout list{.title = "Gruppenkonto in den Haushaltsjahren",
                    .alias = db::ve1fmag.name(),
                    .landscape = true,
                    .subtitles = {"\"Gruppenkonto: \" + " + name(db::ve1fmag.titel)},
                    .columns =
                        groupColumns({"HHJ", name(db::hhj_fmag.hhj_id), 12, Shown::Number}, false),
                    .total = false};
    return {2, "Gruppenkonto - Jahre", "GRUPPENKONTO_JAHRE.FRX", {}, [list] {
                return listLayout(list);
            }};
}

ShippedLayout sectionsOfAccount()
{
    const db::Akpbalst& t = db::akpbalst;
    // A section's row holds its production costs where a profile's sums hold its proposals:
    // those are no costs, and the sums print none under them. The date is the position's.
    ListLayout list{.title = "Bauabschnitte des Kontos",
                    .alias = t.name(),
                    .landscape = true,
                    .subtitles = {account, budget},
                    .columns =
                        {
                            {"Standort", name(t.text1), 22},
                            {"Kirchengemeinde", name(t.grptxt2), 25},
                            {"Objekt", name(t.text2), 30, Shown::Text, false, true},
                            {"Denkmal in", name(t.text3), 22, Shown::Text, false, true},
                            {"Datum", name(t.datum1), 17, Shown::Date},
                            {"DL", "iif(num1 = 0, \"\", str(num1))", 6, Shown::Number},
                            {"B", "left(text6, 1)", 5, Shown::Number},
                            {"Bauabschnitt", name(t.text5), 34, Shown::Text, false, true},
                            {"HSTK", name(t.btrg1), 21, Shown::Amount},
                            {"genehmigt", name(t.btrg2), 21, Shown::Amount},
                            {"ausgezahlt", name(t.btrg3), 21, Shown::Amount},
                            {"Korrektur", name(t.btrg4), 21, Shown::Amount},
                        },
                    .total = false};
    return {3, "Bauabschnitte des Kontos", "KONTO_BAUABSCHNITTE.FRX", {}, [list] {
                // Rows of sums share the detail band with the sections, so the finished layout is
                // adapted here to print two kinds of row. listLayout() has to deliver a detail
                // band, as it is used at once.
                Layout layout = listLayout(list);
                // The rows of sums come last: the sums of each profile, then the total.
                Band& detail = *layout.band(BandKind::Detail);
                // In a row of sums only right-aligned fields other than btrg1 still print. The
                // label for those rows is added after this loop, so that the loop cannot replace
                // its condition with the opposite one.
                for (Element& element : detail.elements) {
                    if (element.align != Align::Right
                        || element.content == name(db::akpbalst.btrg1))
                        element.printWhen = "not summe";
                }
                // Names a row of sums: text1 "Dach", text2 "Turm" and num1 5 print "Dach - Turm
                // (5)". An empty text drops the dash, and a num1 of 0 drops the brackets. The
                // columns up to HSTK are 182 wide together, so a field much wider than 180 could
                // run into the sums beside it.
                detail.elements.push_back({.kind = ElementKind::Field,
                                           .width = 180,
                                           .height = 4.6,
                                           .content = "iif(empty(text1), text2, iif(empty(text2), "
                                                      "text1, text1 + \" - \" + text2)) + \" \" + "
                                                      "iif(num1 = 0, \"\", \"(\" + str(num1) + "
                                                      "\")\")",
                                           .font = {.size = 8, .bold = true},
                                           .printWhen = "summe"});
                return layout;
            }};
}

ShippedLayout profiles()
{
    const db::Vktoprofil& v = db::vktoprofil;
    // Groups change with the id while the heading prints the title, so two group accounts with
    // equal titles remain separate groups.
    ListLayout list{
        .title = "Kontenprofile",
        .alias = v.name(),
        .groups = {{name(db::ktoprofil.fmag_id), "\"Gruppenkonto \" + " + name(v.titel_a)}},
        .columns = {
            {"Unterkonto", name(v.titel_b), 100},
            {"auszahlbar", "iif(auszahlbar, \"ja\", \"nein\")", 22, Shown::Number},
            {"einsehbar", "iif(einsehbar, \"ja\", \"nein\")", 22, Shown::Number},
        }};
    return {4, "Kontenprofile", "KONTENPROFILE.FRX", {}, [list] { return listLayout(list); }};
}

ShippedLayout groupsOfYear()
{
    // The year in the subtitle is read from a row, so the heading is right only while the view
    // holds a single year.
    ListLayout list{.title = "Gruppenkonten im Haushaltsjahr",
                    .alias = db::ve1fmag.name(),
                    .landscape = true,
                    .subtitles = {"\"Haushaltsjahr \" + str(hhj_id)"},
                    .columns = groupColumns({"Gruppenkonto", name(db::ve1fmag.titel), 50}, true)};
    return {
        11, "Gruppenkonten im Jahr", "GRUPPENKONTEN.FRX", {}, [list] { return listLayout(list); }};
}

/// The columns of a profile in a year, after `first` and `more`.
std::vector<ListColumn> profileColumns(std::vector<ListColumn> columns)
{
    // Here betrag1 is the budget and betrag4 the booked amount, so a formula from groupColumns()
    // cannot be copied over. The balance is budget less reserved, approved and blocked, plus
    // booked: 500 - 100 - 150 - 20 + 50 = 280.
    const db::HhjFma& f = db::hhj_fma;
    const auto amount = [](const char* heading, const QString& expression) {
        return ListColumn{heading, expression, 24, Shown::Amount, true};
    };
    // The six amounts follow whatever the caller passed in; both callers pass a name and an
    // account number, which makes eight columns.
    for (ListColumn column :
         {amount("Budget", name(f.betrag1)), amount("reserviert", name(f.betrag2)),
          amount("genehmigt", name(f.betrag3)), amount("gesperrt", name(f.sperrbtrg)),
          amount("gebucht", name(f.betrag4)),
          amount("Saldo", "betrag1 - betrag2 - betrag3 + betrag4 - sperrbtrg")})
        columns.push_back(column);
    return columns;
}

ShippedLayout profilesOfGroup()
{
    // Group account and year in the subtitle come from the row, so the rows have to belong to one
    // group account and one year.
    const db::Ve2fma& v = db::ve2fma;
    ListLayout list{
        .title = "Finanzierungskonten des Gruppenkontos",
        .alias = v.name(),
        .landscape = true,
        .subtitles = {"\"Gruppenkonto: \" + " + name(v.fmag) + " + \", Haushaltsjahr \" + str("
                      + name(db::hhj_fma.hhj_id) + ")"},
        .columns = profileColumns(
            {{"Finanzierungskonto", name(v.fma), 70}, {"Kto.-Nr.", name(db::hhj_fma.ktonum), 24}})};
    return {12, "Finanzierungskonten im Jahr", "FINANZIERUNGSKONTEN.FRX", {}, [list] {
                return listLayout(list);
            }};
}

ShippedLayout accountLog()
{
    const db::Bpktoprofilv& v = db::bpktoprofilv;
    const db::Bpktoprofil& b = db::bpktoprofil;
    // The subtitle extends the account expression by the year of the row. The project column stays
    // blank when projekt is empty, so a booking without a project prints no lone slash; otherwise
    // "Dach" and "BA 2" print as "Dach / BA 2".
    ListLayout list{
        .title = "Buchungsprotokoll des Kontos",
        .alias = v.name(),
        .landscape = true,
        .subtitles = {account + " + \", Haushaltsjahr \" + str(" + name(b.hhj_id) + ")", budget},
        .columns = {
            {"Datum", name(b.datum), 17, Shown::Date},
            {"Art", name(v.bua), 26},
            {"Sto", "iif(storniert, \"X\", \"\")", 6, Shown::Number},
            {"Betrag", name(b.betrag), 24, Shown::Amount},
            {"Objekt", name(v.objart), 28},
            {"Standort", name(v.wopla), 28},
            {"Projekt / Bauabschnitt", "iif(empty(projekt), \"\", projekt + \" / \" + ba)", 60,
             Shown::Text, false, true},
            {"Titel", name(b.titel), 45, Shown::Text, false, true},
            {"SB", name(v.sb), 16},
        }};
    return {13, "Buchungsprotokoll des Kontos", "KONTO_BUCHUNGEN.FRX", {}, [list] {
                return listLayout(list);
            }};
}

ShippedLayout groupYearOverview()
{
    // Has the same columns and balance as profilesOfGroup(), but reads the rows of hhjfma; a
    // change in profileColumns() shows in both prints.
    const db::Hhjfma& v = db::hhjfma;
    ListLayout list{.title = "Gruppenkonto mit Unterkonten - Jahresübersicht",
                    .alias = v.name(),
                    .landscape = true,
                    .subtitles = {"\"Gruppenkonto: \" + " + name(v.fmag)
                                  + " + \", Haushaltsjahr \" + str(" + name(db::hhj_fma.hhj_id)
                                  + ")"},
                    .columns = profileColumns({{"Finanzierungsmittelart", name(v.fma), 70},
                                               {"Kto.-Nr.", name(db::hhj_fma.ktonum), 24}})};
    return {14, "Gruppenkonto mit Unterkonten", "GK_UNTERKONTEN.FRX", {}, [list] {
                return listLayout(list);
            }};
}

} // namespace

std::vector<ShippedLayout> accountLayouts()
{
    // A layout is shipped only if it is listed here. The ids run from 1 to 4 and from 11 to 14,
    // and a new one must not repeat any of them.
    return {years(),        groupYears(),      sectionsOfAccount(), profiles(),
            groupsOfYear(), profilesOfGroup(), accountLog(),        groupYearOverview()};
}

} // namespace fondara::layouts

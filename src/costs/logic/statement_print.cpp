/*
 * Fills the print tables `kfprint` and `kffp` from the cursors open in the workspace and describes
 * the page on which a statement is printed. kfPrintData writes one row per printed line, with its
 * kind in `grp1`; the layout groups by that field and takes the head figures straight from `kfv`.
 * The layout tests the kinds as the plain numbers 1, 3 and 5, so these have to agree with the
 * constants used for the rows. A cursor that is not open adds no rows of its own, and the closing
 * lines are printed regardless.
 */
#include "costs/logic/statement_print.h"

#include "accounts/tables/account.h"
#include "accounts/tables/budget_year.h"
#include "base/german.h"
#include "costs/tables/statement_work.h"
#include "costs/tables/statements.h"
#include "financing/tables/financing_views.h"
#include "shell/tables/clerks.h"

namespace fondara {

using db::kf, db::kfprint, db::projfpp;

namespace {

// Leaves the amounts and `summe` as an empty row has them; callers set them where the line needs
// them.
Row printRow(int kind, const QString& info)
{
    Row row(kfprint);
    row.set({{kfprint.grp1, kind}, {kfprint.info, info}});
    return row;
}

} // namespace

void kfPrintData(App& app)
{
    Workspace& workspace = app.workspace();
    Cursor& print = workspace.openUnread(kfprint);
    std::vector<Row> rows;

    const Cursor* head = workspace.find(db::kfv);
    // Without a current row in `kfv` the statement is an empty row, and the rest runs on its
    // values.
    const Row statement = head && head->hasRow() ? head->row() : Row(kf);
    const int year = statement[kf.festgestelltAm].year();
    // The same formula as in the letter and in the layout's balance line. All three have to change
    // together, or the printed balance would not fit the rows listed below it.
    const Money saldo = statement[kf.fi] - statement[kf.ta] + statement[kf.te] - statement[kf.en];
    Money running;

    if (saldo.isNegative()) {
        const Cursor* positions = workspace.find(projfpp);
        QHash<int, std::pair<int, QString>> profiles;
        // Loaded once as a table from account profile to group account and title, so that the loop
        // over the positions needs no query of its own.
        for (const auto& [id, group, title] : app.data().list(
                 from(db::ktoprofil).join(db::fmag, db::fmag.lfdnr == db::ktoprofil.fmag_id),
                 db::ktoprofil.lfdnr, db::ktoprofil.fmag_id, db::fmag.titel))
            profiles[id] = {group, title.trimmed()};
        for (const Row& position : positions ? positions->rows() : std::vector<Row>()) {
            // Any amount other than zero counts here, whatever the position's action; the letter,
            // in contrast, lists only follow-up financing in this case.
            if (position[projfpp.nf].isZero())
                continue;
            // An unknown profile gives QHash's default value, group 0 with an empty title, and the
            // position is left out.
            const auto [group, title] = profiles.value(position[projfpp.kp_id]);
            if (group == 0)
                continue;
            // Years up to that of the statement share the key 0, while each later one keeps its
            // own. For a statement dated in 2020, positions of 2019 and 2020 fall into one line
            // per group account and those of 2021 into another.
            const int yearKey = position[projfpp.hhj_id] > year ? position[projfpp.hhj_id] : 0;
            running += position[projfpp.te];
            // Looks for the line with the same group and year key. Two positions of one group with
            // key 0 and `nf` of 300 and 200 end up as one row with `betrag1` 500, placed where the
            // first of them appeared.
            const auto found = std::ranges::find_if(rows, [&](const Row& row) {
                return row[kfprint.grp1] == db::Kfprint::Betrag && row[kfprint.fmag_id] == group
                       && row[kfprint.hhj] == yearKey;
            });
            if (found == rows.end()) {
                Row row = printRow(db::Kfprint::Betrag, title);
                row.set({{kfprint.betrag1, position[projfpp.nf]},
                         {kfprint.betrag2, running},
                         {kfprint.fmag_id, group},
                         {kfprint.hhj, yearKey}});
                rows.push_back(row);
            } else {
                found->set({{kfprint.betrag1, (*found)[kfprint.betrag1] + position[projfpp.nf]},
                            {kfprint.betrag2, running}});
            }
        }
    } else if (saldo.isPositive()) {
        if (const Cursor* actions = workspace.find(db::kfaktionen)) {
            for (const Row& action : actions->rows()) {
                const QString info = action[db::kfaktionen.info].trimmed();
                // An action has to be marked and have a text; a marked one without text is passed
                // over.
                if (!action[db::kfaktionen.marker] || info.isEmpty())
                    continue;
                running += action[db::kfaktionen.betrag];
                Row row = printRow(db::Kfprint::Betrag, info);
                row.set(
                    {{kfprint.betrag1, action[db::kfaktionen.betrag]}, {kfprint.betrag2, running}});
                rows.push_back(row);
            }
        }
    }

    const Cursor* clerks = workspace.find(db::fitsbv);
    const Row clerk = clerks && clerks->hasRow() ? clerks->row() : Row(db::sachbear);
    const QString firstName = clerk[db::sachbear.cvorname].trimmed();
    // The greeting is a row of the amounts' kind, so it prints below them in the same group. It is
    // added for a balanced statement too, where it is the group's sole row. `summe` makes the
    // layout leave out its amount.
    Row closing =
        printRow(db::Kfprint::Betrag, "\r\nMit freundlichem Gruss\r\nIm Auftrag\r\n\r\n"
                                          + (firstName.isEmpty() ? QString() : firstName + " ")
                                          + clerk[db::sachbear.bezeich_sb].trimmed());
    closing.set(kfprint.summe, true);
    rows.push_back(closing);

    // The rows are added kind by kind: amounts and greeting, then recipients, then resubmission.
    // The layout's group header depends on this order, since rows of one kind that were scattered
    // would start their group again.
    if (const Cursor* copies = workspace.find(db::kfverteiler)) {
        for (const Row& copy : copies->rows()) {
            const QString info = copy[db::kfverteiler.info].trimmed();
            if (!copy[db::kfverteiler.marker] || info.isEmpty())
                continue;
            const QDate date = copy[db::kfverteiler.datum];
            // The words " ab " and the date are added only if the recipient has a valid date;
            // otherwise the text stands alone.
            rows.push_back(printRow(db::Kfprint::Verteiler,
                                    date.isValid() ? info + " ab " + german::format(date) : info));
        }
    }
    if (statement[kf.wv])
        rows.push_back(
            printRow(db::Kfprint::Wiedervorlage, german::format(statement[kf.wiedervorlageAm])
                                                     + " - " + statement[kf.cwvtext]));
    print.assign(std::move(rows));
    workspace.select(&print);
}

void kfpPrintData(App& app)
{
    using db::kffp, db::ve2fma;
    Workspace& workspace = app.workspace();
    Cursor& target = workspace.openUnread(kffp);
    std::vector<Row> rows;
    if (const Cursor* years = workspace.find(ve2fma)) {
        // Goes through the unfiltered rows, so a filter set on the list on screen does not shorten
        // the print.
        for (const Row& year : years->unfilteredRows()) {
            // A year is printed if at least one of the three amounts is above zero: 0, 10 and 0 is
            // kept, 0, 0 and -50 is not.
            if (!year[ve2fma.betrag5].isPositive() && !year[ve2fma.betrag6].isPositive()
                && !year[ve2fma.betrag7].isPositive())
                continue;
            Row row(kffp);
            row.set({{kffp.titel1, year[ve2fma.fmag]},
                     {kffp.titel2, year[ve2fma.fma]},
                     {kffp.hhj, year[db::hhj_fma.hhj_id]},
                     {kffp.betrag1, year[ve2fma.betrag5]},
                     {kffp.betrag2, year[ve2fma.betrag6]},
                     {kffp.betrag3, year[ve2fma.betrag7]}});
            rows.push_back(row);
        }
    }
    // Puts in one empty row so that the table to be printed has a record even when no year
    // qualifies.
    if (rows.empty())
        rows.emplace_back(kffp);
    target.assign(std::move(rows));
    workspace.select(&target);
}

// Builds the page by hand from bands. Names with the prefix `kfv` read the statement's head; those
// without it, such as `info` and `grp1`, belong to the rows of `kfprint`, which kfPrintData has to
// fill beforehand.
report::Layout statementLayout()
{
    using namespace report;
    const auto text = [](double x, double y, double width, const QString& content,
                         bool bold = false) {
        Element element{
            .kind = ElementKind::Text, .x = x, .y = y, .width = width, .content = content};
        element.font.bold = bold;
        return element;
    };
    const auto field = [](double x, double y, double width, const QString& content,
                          const QString& format = {}, Align align = Align::Left) {
        return Element{.kind = ElementKind::Field,
                       .x = x,
                       .y = y,
                       .width = width,
                       .content = content,
                       .align = align,
                       .format = format};
    };
    const QString amount = "999,999,999.99";

    Layout layout;
    layout.title = "Kostenfeststellung";
    layout.alias = "kfprint";
    layout.page = {.marginTop = 15, .marginBottom = 15, .marginLeft = 22, .marginRight = 15};

    Band& title = layout.ensureBand(BandKind::Title);
    title.height = 112;
    Element address = field(0, 10, 90, "kfv.anschrift");
    // The fixed height without growth ends the address at 35, above the heading at 42, however
    // many lines it has.
    address.height = 25;
    address.grow = false;
    // An address for mail takes a line of its own, and another where it needs one, so that it
    // prints as large as the text around it.
    Element email = field(95, 25, 78, "kfv.email");
    email.grow = true;
    Element heading = text(0, 42, 170, "Kostenfeststellung", true);
    heading.font.size = 13;
    heading.height = 7;
    title.elements = {
        text(0, 0, 170, "Evangelische Kirchenverwaltung · Bauabteilung"),
        address,
        text(95, 10, 22, "Datum:"),
        field(117, 10, 56, "kfv.datum1", "date"),
        text(95, 15, 22, "Durchwahl:"),
        field(117, 15, 56, "kfv.durchwahl"),
        text(95, 20, 22, "E-Mail:"),
        email,
        heading,
        field(0, 50, 170, "\"Finanzierungsübersicht vom \" + format(kfv.datum2, \"date\")"),
        field(0, 55, 170, "\"Unsere Genehmigung vom \" + trim(kfv.cgendatum)"),
        text(0, 66, 100, "Finanzierung gemäß Genehmigung"),
        field(110, 66, 40, "kfv.fi", amount, Align::Right),
        text(0, 71, 100, "tatsächliche Ausgaben"),
        field(110, 71, 40, "kfv.ta", amount, Align::Right),
        field(0, 76, 100,
              "iif(kfv.fi - kfv.ta < 0, \"Mehrausgaben\", iif(kfv.fi - kfv.ta > 0, "
              "\"Minderausgaben\", \"Mehr-/Minderausgaben\"))"),
        field(110, 76, 40, "abs(kfv.fi - kfv.ta)", amount, Align::Right),
        text(0, 83, 100, "Einnahmen gemäß Genehmigung"),
        field(110, 83, 40, "kfv.en", amount, Align::Right),
        text(0, 88, 100, "tatsächliche Einnahmen"),
        field(110, 88, 40, "kfv.te", amount, Align::Right),
        field(0, 93, 100,
              "iif(kfv.te - kfv.en < 0, \"Mindereinnahmen\", iif(kfv.te - kfv.en > 0, "
              "\"Mehreinnahmen\", \"Mehr-/Mindereinnahmen\"))"),
        field(110, 93, 40, "abs(kfv.te - kfv.en)", amount, Align::Right),
        field(0, 100, 100,
              "iif(kfv.fi - kfv.ta + kfv.te - kfv.en < 0, \"Fehlbetrag:\", "
              "iif(kfv.fi - kfv.ta + kfv.te - kfv.en > 0, \"Überschuss:\", \"ausgeglichen\"))"),
        field(110, 100, 40, "abs(kfv.fi - kfv.ta + kfv.te - kfv.en)", amount, Align::Right),
    };
    // These indexes count the list above from 0: 23 is the balance's wording, 24 its amount. An
    // element inserted before them shifts both, and the bold type would move to another line.
    title.elements[23].font.bold = true; // the balance
    title.elements[24].font.bold = true;

    layout.addGroup("grp1");
    // A page that goes on with the funds or the distribution names them again.
    layout.groups.back().reprintHeader = true;
    Band& group = layout.ensureBand(BandKind::GroupHeader, 0);
    group.height = 8;
    // Kind 1 has no test of its own: whatever is neither 3 nor 5 gets the heading for funds and
    // their use.
    group.elements = {field(0, 2, 170,
                            "iif(grp1 = 3, \"Verteiler:\", iif(grp1 = 5, \"Wiedervorlage:\", "
                            "\"Deckung und Verwendung:\"))")};
    group.elements.front().font.bold = true;

    Band& detail = layout.ensureBand(BandKind::Detail);
    detail.height = 5;
    // Grows downwards because a row may hold several lines, as the greeting does. It ends at 105,
    // short of the amounts that begin at 110.
    Element info = field(0, 0, 105, "info");
    info.grow = true;
    Element value = field(110, 0, 40, "betrag1", amount, Align::Right);
    // Recipients, the resubmission line and the greeting carry no amount of their own; without
    // this condition a figure would print beside them.
    value.printWhen = "grp1 = 1 and not summe";
    detail.elements = {info, value};

    Band& footer = layout.ensureBand(BandKind::PageFooter);
    footer.height = 6;
    footer.elements = {field(0, 1, 170, "\"Seite \" + str(pageNumber)", {}, Align::Right)};
    layout.sortBands();
    return layout;
}

} // namespace fondara

// The layouts of the project window, the project and section forms and the plan form.

#include "evaluations/logic/layouts/list_layout.h"
#include "evaluations/logic/layouts/shipped_layouts.h"
#include "evaluations/tables/result_table.h"
#include "financing/tables/financing_views.h"
#include "projects/tables/participants.h"

namespace fondara::layouts {

using namespace report;
using db::abfrage;

namespace {

// The default of text() and amount(), so an element of the detail lists is in this size unless its
// call names another font.
const Font small{.size = 8};
const Font bold{.size = 8, .bold = true};

// An expression for a section's title, or its massnahme where the title is empty. arg() puts the
// alias in all three places: "vbgbma" gives iif(empty(vbgbma.titel), vbgbma.massnahme,
// vbgbma.titel). The alias is plain text, so a misspelt one still compiles.
QString sectionText(const QString& alias)
{
    return QString("iif(empty(%1.titel), %1.massnahme, %1.titel)").arg(alias);
}

// The same choice for a project, which falls back to its kategorie.
QString projectText(const QString& alias)
{
    return QString("iif(empty(%1.titel), %1.kategorie, %1.titel)").arg(alias);
}

ShippedLayout projectList()
{
    const db::Bgprojekte& p = db::bgprojekte;
    const db::Projektev& v = db::projektev;
    // Turns gkat_id 1 to 5 into the letters A to E, so 3 prints "C"; any other number prints
    // nothing. The one arg() call fills all five places.
    const QString category = QString("iif(%1 = 1, \"A\", iif(%1 = 2, \"B\", iif(%1 = 3, \"C\", "
                                     "iif(%1 = 4, \"D\", iif(%1 = 5, \"E\", \"\")))))")
                                 .arg(name(v.gkat_id));
    // This joins text into the expression "betrag3 - betrag4"; the subtraction happens when the
    // report evaluates it, row by row.
    const QString financed = name(p.betrag3) + " - " + name(p.betrag4);
    ListLayout list{
        .title = "Projektliste",
        .alias = v.name(),
        .landscape = true,
        .columns = {
            {"Standort", name(v.wopla), 30},
            {"Objektart", name(v.objart), 26},
            {"Kat.", category, 8, Shown::Number},
            {"Geb.-ID", "iif(geb_id = 0, \"\", str(geb_id))", 11, Shown::Number},
            {"Start", "iif(beginn = 0, \"\", str(beginn))", 10, Shown::Number},
            {"Projekt", "iif(empty(titel), kategorie, titel)", 48, Shown::Text, false, true},
            {"Sollkosten", name(p.betrag1), 24, Shown::Amount, true},
            {"Istkosten", name(p.betrag6), 24, Shown::Amount, true},
            {"finanziert", financed, 24, Shown::Amount, true},
            {"gebucht", name(p.betrag5), 24, Shown::Amount, true},
            {"AnzBA", name(p.anzba), 11, Shown::Number},
            {"FSB", name(p.fsb_id), 7, Shown::Number},
        }};
    return {20, "Projektliste", "PROJEKTLISTE.FRX", {}, [list] { return listLayout(list); }};
}

// Prints the rows of one cursor under a subtitle that reads another, projektev, so a window that
// prints this list has to offer both.
ShippedLayout sectionsOfProject()
{
    const db::Bgabschnitte& s = db::bgabschnitte;
    // Has no parentheses, so it may only stand at the left of a longer subtraction, as in the last
    // column. With betrag3 = 1000, betrag4 = 50 and betrag5 = 700 the row shows 1000, -50, 950 and
    // 700, and 1000 - 50 - 700 = 250 as open.
    const QString financed = name(s.betrag3) + " - " + name(s.betrag4);
    ListLayout list{.title = "Bauabschnitte des Projekts",
                    .alias = db::vbgbma.name(),
                    .landscape = true,
                    .subtitles = {"\"Projekt: \" + " + projectText("projektev")
                                  + " + \" - \" + projektev.wopla"},
                    .columns = {
                        {"Nr.", name(s.banr), 8, Shown::Number},
                        {"Start", "iif(beginn = 0, \"\", str(beginn))", 10, Shown::Number},
                        {"Ende", "iif(ende = 0, \"\", str(ende))", 10, Shown::Number},
                        {"Bauabschnitt", "iif(empty(titel), massnahme, titel)", 50},
                        {"Sollkosten", name(s.betrag1), 24, Shown::Amount, true},
                        {"Istkosten", name(s.betrag6), 24, Shown::Amount, true},
                        {"res.+gen.", name(s.betrag3), 24, Shown::Amount, true},
                        {"korrigiert", "-" + name(s.betrag4), 22, Shown::Amount, true},
                        {"finanziert", financed, 24, Shown::Amount, true},
                        {"gebucht", name(s.betrag5), 24, Shown::Amount, true},
                        {"Offen", financed + " - " + name(s.betrag5), 24, Shown::Amount, true},
                    }};
    return {22, "Bauabschnitte des Projekts", "BAUABSCHNITTE.FRX", {}, [list] {
                return listLayout(list);
            }};
}

// The detail lists print rows of four kinds in one band: cost positions, financing positions,
// their bookings and, in the project's list, the sums of each section. Amounts stand in four
// columns at the right, and the sums of a section in six.
constexpr double amountWidth = 24;
// Each amount is followed by a gap of 2 mm, which makes a step of 26 mm.
constexpr double amountStep = amountWidth + 2;
// Counted back from the right edge at 270 mm. The last column needs no gap after it, hence the 2
// added: 270 - 156 + 2 = 116, and column 5 runs from 246 to 270.
constexpr double firstAmount = 270 - 6 * amountStep + 2;

// The left edge of an amount column, counted from 0 to 5. The rows of positions and bookings use
// columns 2 to 5, from 168 mm on; the sums of a section use all six.
double amountAt(int column)
{
    return firstAmount + column * amountStep;
}

// A field that is printed only where `when` is true, which lets rows of different kinds share one
// band. The content is evaluated as an expression, so constant text needs quotes of its own. The y
// is left at its default, and callers set it where the element stands lower.
Element text(double x, double width, const QString& expression, const QString& when,
             const Font& font = small)
{
    return {.kind = ElementKind::Field,
            .x = x,
            .width = width,
            .height = 4.5,
            .content = expression,
            .font = font,
            .printWhen = when};
}

// Builds on text() and then sets alignment and format, so amounts stand under the right-aligned
// headings of their column.
Element amount(int column, const QString& expression, const QString& when, const Font& font = small)
{
    Element element = text(amountAt(column), amountWidth, expression, when, font);
    element.align = Align::Right;
    element.format = amountFormat;
    return element;
}

// Builds the detail list of a project or of a single section. Rows are grouped by grp3, the
// section, and within it by grp4, the plan. With sums, the section header gets a line of facts,
// the plan header its dates, and the section footer the section's sums.
Layout detailList(const QString& title, bool withSums)
{
    Layout layout = framedLayout(
        title, true,
        {"\"Objekt: \" + " + name(abfrage.grptxt1), "\"Projekt: \" + " + name(abfrage.grptxt2)});
    layout.alias = abfrage.name();
    const double body = layout.page.bodyWidth();

    // This band is finished before the groups are added below, since the reference would not
    // outlast that.
    Band& header = layout.ensureBand(BandKind::PageHeader);
    header.height = 7;
    // Position, width and heading of each text column. The detail band repeats these positions as
    // plain numbers, such as 24 and 78 for the second, so a change here has to be made there too.
    const std::tuple<double, double, const char*> headings[] = {
        {0, 22, "HHJ / Datum"},
        {24, 78, "Konto / Buchungsart / Kostengruppe"},
        {104, 40, "Titel / Status"},
        {146, 26, "Sachbearbeiter"},
    };
    for (const auto& [x, width, heading] : headings)
        header.elements.push_back({.kind = ElementKind::Text,
                                   .x = x,
                                   .y = 1,
                                   .width = width,
                                   .height = 4.5,
                                   .content = heading,
                                   .font = bold});
    const char* amountHeadings[] = {"Vorschlag / Soll", "genehmigt / Ist", "gezahlt",
                                    "Korr. / Betrag"};
    // The four headings stand over the last four of the six columns, so index 0 goes to column 2.
    for (int column = 0; column < 4; ++column)
        header.elements.push_back({.kind = ElementKind::Text,
                                   .x = amountAt(column + 2),
                                   .y = 1,
                                   .width = amountWidth,
                                   .height = 4.5,
                                   .content = amountHeadings[column],
                                   .font = bold,
                                   .align = Align::Right});
    header.elements.push_back({.kind = ElementKind::Line, .y = 6.2, .width = body, .height = 0});

    // Adding a group moves the bands, so they are taken only once both are there. A page that
    // goes on with a section or a plan names them again, with the texts of their first row.
    layout.addGroup(name(abfrage.grp3));
    // The order of the two calls fixes the nesting and the indexes used below: grp3 is the outer
    // group 0, grp4 the inner group 1.
    layout.addGroup(name(abfrage.grp4));
    for (Group& group : layout.groups)
        group.reprintHeader = true;
    Band& section = *layout.band(BandKind::GroupHeader, 0);
    // With sums, the band holds the title from 1.5 to 6.5 mm and the line of facts from 6.5 to 11
    // mm, which fills it exactly.
    section.height = withSums ? 11 : 7;
    section.elements = {
        text(0, body, "\"Bauabschnitt: \" + " + name(abfrage.grptxt3), {},
             {.size = 10, .bold = true}),
    };
    section.elements.front().y = 1.5;
    section.elements.front().height = 5;
    if (withSums) {
        // The header reads these columns from the first row of the section. The detail band prints
        // num1 and text3 as well, there for positions and bookings, so the row that opens a
        // section has to carry the section's own facts.
        Element facts = text(0, body,
                             "\"Nr. \" + str(num1) + \"   Beginn: \" + str(num3) + "
                             "\"   Dringlichkeit: \" + text5 + \"   fachtechn. SB: \" + text3 + "
                             "\"   finanztechn. SB: \" + text4",
                             {});
        facts.y = 6.5;
        section.elements.push_back(facts);
    }

    Band& plan = *layout.band(BandKind::GroupHeader, 1);
    plan.height = 6;
    // Rows with grp4 at 0 belong to no plan, and their header shows no caption.
    Element caption = text(4, body - 4, name(abfrage.grptxt4), "grp4 > 0", bold);
    caption.y = 1;
    plan.elements = {caption};
    if (withSums) {
        // A missing date suppresses the whole text, so that no "genehmigt am" stands without a
        // date after it.
        Element approved = text(110, 60, "\"genehmigt am \" + datum1", "not empty(datum1)");
        approved.y = 1;
        Element applied = text(170, 60, "\"beantragt am \" + datum2", "not empty(datum2)");
        applied.y = 1;
        plan.elements.push_back(approved);
        plan.elements.push_back(applied);
    }
    layout.band(BandKind::GroupFooter, 1)->height = 1;

    const QString isCost = "grp5 = 5";
    // Comes before the footer and the detail band are taken, because adding a band may move the
    // others. For the same reason `section` and `plan` are not used from here on.
    layout.ensureBand(BandKind::Detail);
    Band& sectionEnd = *layout.band(BandKind::GroupFooter, 0);
    // A position and its bookings share grp6, and grp7 tells them apart: grp6 = 2 with grp7 = 0 is
    // a position, while grp7 = 9 makes the row a booking. The two conditions never hold together,
    // so their elements can overlap in place.
    const QString isPosition = "grp6 > 0 and grp7 = 0";
    const QString isBooking = "grp7 > 0";
    sectionEnd.height = 3;
    Band& detail = *layout.band(BandKind::Detail);
    detail.height = 4.8;
    // Titles and names take the lines that they need.
    const auto growing = [](Element element) {
        element.grow = true;
        return element;
    };
    // Each row prints only the elements whose condition it meets. The same field lands in
    // different columns by kind: btrg(1) stands in column 2 for costs and positions, but in column
    // 5, under "Korr. / Betrag", for a booking. A new kind of row needs a condition that excludes
    // the others, or its texts print over theirs.
    detail.elements = {
        text(8, 16, "\"Kosten\"", isCost),
        // The text column would cut a cost group's title at fifty letters.
        growing(text(24, 78, name(abfrage.info3), isCost)),
        text(104, 40, name(abfrage.text2), isCost),
        amount(2, name(abfrage.btrg(1)), isCost),
        amount(3, name(abfrage.btrg(2)), isCost),

        text(8, 14, "str(num1)", isPosition, bold),
        growing(text(24, 78, "text1 + \" - \" + text2", isPosition, bold)),
        amount(2, name(abfrage.btrg(1)), isPosition, bold),
        amount(3, name(abfrage.btrg(2)), isPosition, bold),
        amount(4, name(abfrage.btrg(3)), isPosition, bold),
        amount(5, name(abfrage.btrg(4)), isPosition, bold),

        text(8, 16, name(abfrage.datum1), isBooking),
        text(24, 32, name(abfrage.text1), isBooking),
        growing(text(58, 86, name(abfrage.info2), isBooking)),
        growing(text(146, 26, name(abfrage.text3), isBooking)),
        amount(5, name(abfrage.btrg(1)), isBooking),
    };
    if (withSums) {
        // The sums of a section come as a row of their own, the section's last: the footer
        // prints them, so that captions and amounts stay together on one page.
        const char* sumHeadings[] = {"Sollkosten",  "Nachtrag", "res.+gen.",
                                     "Korrekturen", "gezahlt",  "Istkosten"};
        // Replaces the 3 mm of plain space set above: headings at the top, sums from 5 to 9.5 mm,
        // and the line at 10.
        sectionEnd.height = 12;
        // They name their section, which they may follow onto a new page.
        Element label =
            text(0, amountAt(0) - 2, "\"Summen des Bauabschnitts \" + " + name(abfrage.grptxt3),
                 "summe", bold);
        label.grow = true;
        sectionEnd.elements.push_back(label);
        // Columns count from 0 and the btrg fields from 1, so "Sollkosten" in column 0 takes
        // btrg(1) and "Istkosten" in column 5 takes btrg(6). Fields evaluate their content, which
        // is why the headings go through quoted().
        for (int column = 0; column < 6; ++column) {
            Element heading =
                text(amountAt(column), amountWidth, quoted(sumHeadings[column]), "summe", bold);
            heading.align = Align::Right;
            sectionEnd.elements.push_back(heading);
            Element sum = amount(column, name(abfrage.btrg(column + 1)), "summe", bold);
            sum.y = 5;
            sectionEnd.elements.push_back(sum);
        }
        sectionEnd.elements.push_back({.kind = ElementKind::Line,
                                       .x = amountAt(0),
                                       .y = 10,
                                       .width = body - amountAt(0),
                                       .height = 0});
    }
    return layout;
}

// A function without parameters, as a layout's build function has to be; two entries of
// projectLayouts share it.
Layout projectDetails()
{
    return detailList("Projekt-Detailliste", true);
}

// The sign of an amount comes from art_id: 200 prints as 200 for the kinds 5 and 6 and as -200 for
// the others. Cancelled bookings stay in the list, marked with an X, and the amounts are not
// summed.
ShippedLayout bookingLog()
{
    const db::Bpba& b = db::bpba;
    ListLayout list{
        .title = "Buchungsprotokoll des Bauabschnitts",
        .alias = db::bpabschnitt.name(),
        .subtitles = {"\"Projekt: \" + " + projectText("projektev"),
                      "\"Bauabschnitt: \" + " + sectionText("vbgbma")},
        .columns = {
            {"HHJ", name(b.hhj_id), 10, Shown::Number},
            {"Datum", name(b.datum), 17, Shown::Date},
            {"Art", name(db::bpabschnitt.bua), 26, Shown::Text, false, true},
            {"Sto", "iif(storniert, \"X\", \"\")", 6, Shown::Number},
            {"Titel", name(b.titel), 60, Shown::Text, false, true},
            {"Sachbearbeiter", name(db::bpabschnitt.sb), 26, Shown::Text, false, true},
            // Repayments, the old ones too, come back to the section and are
            // added, as the detail lists show them.
            {"Betrag", "iif(art_id = 5 or art_id = 6, betrag, -betrag)", 24, Shown::Amount},
        }};
    return {
        24, "Buchungsprotokoll", "BUCHUNGSPROTOKOLL.FRX", {}, [list] { return listLayout(list); }};
}

// Groups the positions by fiphase: 0 is headed "Hauptfinanzierung", and 2 becomes
// "Nachfinanzierung Nr. 2". The method ba_uebersicht has to prepare the data first.
ShippedLayout financingOverview()
{
    const db::Fiplapos& p = db::fiplapos;
    // The correction is betrag6 here, not betrag4 as in the lists of projects and sections, so the
    // expression cannot be shared with them. It too may only stand at the left of a subtraction.
    const QString financed = name(p.betrag2) + " - " + name(p.betrag6);
    ListLayout list{
        .title = "Finanzierungsübersicht des Bauabschnitts",
        .alias = db::bafipos.name(),
        .landscape = true,
        .subtitles = {"\"Projekt: \" + " + projectText("projektev"),
                      "\"Bauabschnitt: \" + " + sectionText("vbgbma")},
        .groups = {{name(p.fiphase), "iif(fiphase = 0, \"Hauptfinanzierung\", "
                                     "\"Nachfinanzierung Nr. \" + str(fiphase))"}},
        .columns = {
            {"HHJ", name(p.hhj_id), 10, Shown::Number},
            {"Gruppenkonto", name(db::bafipos.fmag), 44, Shown::Text, false, true},
            {"Finanzierungskonto", name(db::bafipos.fmatitel), 50, Shown::Text, false, true},
            {"Vorschlag", name(p.betrag1), 24, Shown::Amount, true},
            {"res./genehmigt", name(p.betrag2), 24, Shown::Amount, true},
            {"korrigiert", "-" + name(p.betrag6), 22, Shown::Amount, true},
            {"finanziert", financed, 24, Shown::Amount, true},
            {"gebucht", name(p.betrag5), 24, Shown::Amount, true},
            {"Offen", financed + " - " + name(p.betrag5), 24, Shown::Amount, true},
        }};
    return {25, "Finanzierungsübersicht", "FINANZIERUNG.FRX", "ba_uebersicht",
            [list] { return listLayout(list); }};
}

// A status of 1 or less prints "geplant", 2 prints "gültig", and anything above 2 "abger.". Long
// names wrap within their columns, and only the two cost columns are summed.
ShippedLayout costPositions()
{
    const db::Bagewerke& k = db::bagewerke;
    ListLayout list{
        .title = "Kostenpositionen des Bauabschnitts",
        .alias = db::vbagewerke.name(),
        .subtitles = {"\"Projekt: \" + " + projectText("projektev"),
                      "\"Bauabschnitt: \" + " + sectionText("vbgbma")},
        .columns = {
            {"FP", name(k.fiphase), 7, Shown::Number},
            {"Status", "iif(status <= 1, \"geplant\", iif(status = 2, \"gültig\", \"abger.\"))",
             15},
            {"Sachbearbeiter", name(db::vbagewerke.sb), 24, Shown::Text, false, true},
            {"Bezeichnung", name(k.titel), 42, Shown::Text, false, true},
            {"Kostengruppe", name(db::vbagewerke.gewerk), 34, Shown::Text, false, true},
            {"Sollkosten", name(k.betrag1), 24, Shown::Amount, true},
            {"Istkosten", name(k.betrag2), 24, Shown::Amount, true},
        }};
    return {
        26, "Kostenpositionen", "KOSTENPOSITIONEN.FRX", {}, [list] { return listLayout(list); }};
}

ShippedLayout participants()
{
    ListLayout list{.title = "Projektbeteiligte",
                    .alias = db::bgprojbtlgv.name(),
                    .subtitles = {"\"Projekt: \" + " + projectText("projektev")},
                    .columns = {
                        {"Projektanteil", name(db::bgprojbtlgv.thema), 30},
                        {"Bezeichnung", name(db::bgprojbtlg.titel_a), 58, Shown::Text, false, true},
                        {"Status", name(db::bgprojbtlgv.titel_b), 48},
                        {"Sachbearbeiter", name(db::bgprojbtlg.pbname), 40},
                    }};
    return {27, "Projektbeteiligte", "BETEILIGTE.FRX", {}, [list] { return listLayout(list); }};
}

} // namespace

// Id 22 has two entries. The list of sections is its standard, and the detail list passes false as
// the last value so that only one of them is preselected. That second entry names the same file,
// data method and build function as id 21, so a change to projectDetails shows under both ids.
std::vector<ShippedLayout> projectLayouts()
{
    return {
        projectList(),
        {21, "Projekt-Detailliste", "PROJEKTDETAILS.FRX", "prj_detailliste", projectDetails},
        sectionsOfProject(),
        // The project node of the main window prints the same list as the project form.
        {22, "Projekt-Detailliste", "PROJEKTDETAILS.FRX", "prj_detailliste", projectDetails, false},
        {23, "Bauabschnitt-Detailliste", "BADETAILS.FRX", "ba_detailliste",
         [] { return detailList("Bauabschnitt-Detailliste", false); }},
        bookingLog(),
        financingOverview(),
        costPositions(),
        participants(),
    };
}

} // namespace fondara::layouts

/*
 * Turns column lists into printable layouts for the evaluations and offers them as catalog
 * entries. evaluationLayouts() walks evaluationReports() and gives each entry a builder that holds
 * its file name; running the builder calls evaluationLayout(), which picks title, alias and
 * columns by that name. Cross tables first generate their account columns, then join the other
 * lists in listLayout(), which adapts the default layout and hands it to accountHeadings() to
 * replace the numbered headings. No state is kept between calls, so a layout depends on its file
 * name alone.
 */
#include "evaluations/logic/evaluation_layouts.h"

#include "evaluations/logic/layouts/shipped_layouts.h"

#include "evaluations/tables/first_rows.h"
#include "office/report/layout_file.h"

#include <QDir>

namespace fondara {

namespace {

using namespace report;

// The third value tells amounts from texts: false here, true in amount().
ColumnChoice text(const char* name, const char* heading, double width)
{
    return {name, heading, false, width};
}

ColumnChoice amount(const char* name, const char* heading, double width = 24)
{
    return {name, heading, true, width};
}

/// The amount headings of the cross tables are the titles of the group accounts.
void accountHeadings(Layout& layout, int first, int count)
{
    Band* header = layout.band(BandKind::PageHeader);
    // Without a page header there are no headings to replace, and the layout stays as it is.
    if (!header)
        return;
    for (Element& element : header->elements) {
        // The trailing space matters: "Konto 3" is taken, while the plain heading "Konto" of awt5
        // stays a fixed text.
        if (element.kind != ElementKind::Text || !element.content.startsWith("Konto "))
            continue;
        // The prefix is six characters long, so "Konto 12" yields 12. A rest that is no number
        // yields 0, which the range check drops as long as first is at least 1.
        const int number = element.content.mid(6).toInt();
        if (number >= first && number < first + count) {
            element.kind = ElementKind::Field;
            // From here on the heading is a field that reads a variable, paKtoName12 for account
            // 12, instead of printing its own text.
            element.content = "paKtoName" + QString::number(number);
            // Long titles take a second line.
            element.font.size = 7.5;
            element.height = 8;
            element.grow = true;
        }
    }
    // This happens even when no heading was replaced, so all lists get the same header: 11 high,
    // with its lines at 10, below the room that a heading of height 8 needs.
    header->height = 11;
    for (Element& element : header->elements) {
        if (element.kind == ElementKind::Line)
            element.y = 10;
    }
}

/// A layout of `columns` over `alias`, with the definition's head and foot texts.
Layout listLayout(const QString& title, const QString& alias, std::vector<ColumnChoice> columns,
                  bool withSums)
{
    Layout layout = defaultLayout(title, columns);
    layout.alias = alias;
    // Set before the head text below asks the page for its body width.
    layout.page.landscape = true;
    // The cross tables, both alpha lists and awt5 pass false and lose the summary band.
    if (!withSums)
        layout.removeBand(BandKind::Summary);
    accountHeadings(layout, 1, 20);
    // The head text starts at 14 and is 5 high, so it ends at 19 and fits the band of 20; a longer
    // text grows.
    if (Band* top = layout.band(BandKind::Title)) {
        top->height = 20;
        top->elements.push_back({.kind = ElementKind::Field,
                                 .y = 14,
                                 .width = layout.page.bodyWidth(),
                                 .height = 5,
                                 .content = "sysabfragenv.repkopf",
                                 .grow = true});
    }
    return layout;
}

Layout crossTable(const QString& title, int accounts)
{
    std::vector<ColumnChoice> columns = {text("grptxt1", "Kriterium", 40),
                                         text("grptxt2", "Bezug", 40), amount("num1", "Fälle", 12)};
    // Six accounts give btrg1 to btrg6, and ten columns in all with the three before and the sum
    // after. The heading must keep the form "Konto n", because accountHeadings() finds it by that
    // text.
    for (int n = 1; n <= accounts; ++n) {
        columns.push_back({"btrg" + QString::number(n), "Konto " + QString::number(n), true, 22});
    }
    columns.push_back(amount("sum1", "Summe", 24));
    Layout layout = listLayout(title, "abfrage", columns, false);
    // The number of cases is declared as an amount column, so its format is replaced by one
    // without decimals. The field is found by its content, num1, in whichever band it stands.
    for (Band& band : layout.bands) {
        for (Element& element : band.elements) {
            if (element.content == "num1")
                element.format = "99999";
        }
    }
    return layout;
}

} // namespace

// Names are compared exactly and without the file extension; a name that matches no branch gets an
// empty Layout.
Layout evaluationLayout(const QString& file)
{
    if (file == "awt1")
        return crossTable("Auswertung: Kriterium/Bezug mit Gruppenkonten", 6);
    if (file == "awt2")
        return crossTable("Kostenaufstellung", 6);
    // The headings "Konto 1" to "Konto 3" are placeholders that listLayout() has replaced by
    // account titles, here and in awt3kg.
    if (file == "awt3")
        return listLayout("Alphaliste", "abfrage",
                          {text("text1", "Standort", 30), text("grptxt2", "Kirchengemeinde", 36),
                           text("text2", "Gebäude", 50), text("text5", "Bauabschnitt", 40),
                           text("text6", "Bereich", 16), text("text8", "St.", 8),
                           amount("btrg1", "Konto 1"), amount("btrg2", "Konto 2"),
                           amount("btrg3", "Konto 3")},
                          false);
    if (file == "awt3kg")
        return listLayout("Alphaliste nach Kirchengemeinden", "abfrage",
                          {text("grptxt2", "Kirchengemeinde", 40), text("text1", "Standort", 30),
                           text("text2", "Gebäude", 50), text("text5", "Bauabschnitt", 40),
                           amount("btrg1", "Konto 1"), amount("btrg2", "Konto 2"),
                           amount("btrg3", "Konto 3")},
                          false);
    if (file == "awt4")
        return listLayout("SB: Objekt-Projektliste (Details)", "abfrage",
                          {text("grptxt1", "Sachbearbeiter", 28), text("grptxt2", "Objekt", 52),
                           text("grptxt4", "Bauabschnitt", 36), text("text5", "Jahr", 16),
                           text("text6", "Gruppenkonto", 30), amount("btrg1", "Res./Gen."),
                           amount("btrg2", "Ausgezahlt"), amount("btrg3", "Korrektur"),
                           amount("btrg4", "Reserviert")},
                          true);
    // Reads its rows from abfrgsum, not from abfrage as awt4 does.
    if (file == "awt4sum")
        return listLayout("SB: Summen je Haushaltsjahr und Konto", "abfrgsum",
                          {text("kriterium", "Sachbearbeiter", 40), text("hhj", "Jahr", 20),
                           text("fmag", "Gruppenkonto", 45), text("fma", "Unterkonto", 45),
                           amount("btrg1", "Res./Gen."), amount("btrg2", "Ausgezahlt"),
                           amount("btrg3", "Korrektur"), amount("btrg4", "Reserviert")},
                          true);
    // btrg2 is already a running sum, so adding up its column would count amounts repeatedly; the
    // list has no summary band.
    if (file == "awt5")
        return listLayout("SB: Objekt-Projektliste (Gruppen)", "abfrage",
                          {text("grptxt2", "Standort", 30), text("text1", "Kirchengemeinde", 36),
                           text("text2", "Gebäude", 50), text("text4", "Bauabschnitt", 40),
                           text("text7", "Konto", 50), amount("btrg1", "Betrag"),
                           amount("btrg2", "Laufende Summe")},
                          false);
    if (file == "awt6")
        return listLayout("Finanzierungskonten", "kplst1v",
                          {text("hhj_id", "Jahr", 12), text("fmag", "Gruppenkonto", 45),
                           text("fma", "Unterkonto", 45), amount("betrag1", "Budget"),
                           amount("betrag2", "Reserviert"), amount("betrag3", "Genehmigt"),
                           amount("betrag4", "Gebucht"), amount("sperrbtrg", "Gesperrt")},
                          true);
    if (file == "awt7")
        return listLayout("Finanzierungskonten erweitert", "abfrage",
                          {text("grptxt1", "Gruppenkonto", 32), text("grptxt2", "Unterkonto", 32),
                           text("num1", "Jahr", 12), text("text1", "Standort", 28),
                           text("text2", "Gebäude", 40), text("text5", "Bauabschnitt", 34),
                           amount("btrg1", "Res./Gen."), amount("btrg2", "Korrektur"),
                           amount("btrg3", "Ausgezahlt")},
                          true);
    return {};
}

} // namespace fondara

namespace fondara::layouts {

std::vector<ShippedLayout> evaluationLayouts()
{
    std::vector<ShippedLayout> shipped;
    for (const EvaluationReport& entry : evaluationReports()) {
        // The builder captures this name by value, so it can run after the loop has ended. It
        // takes the bare name, since evaluationLayout() would not recognise one with the
        // extension.
        const QString file = entry.file;
        shipped.push_back({.repId = entry.reportId,
                           .titel = entry.title,
                           .file = file + report::reportExtension,
                           .methode = entry.method,
                           .build = [file] { return evaluationLayout(file); },
                           .isStandard = entry.isStandard});
    }
    return shipped;
}

} // namespace fondara::layouts

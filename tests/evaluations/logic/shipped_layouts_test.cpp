/*
 * Prints shipped report layouts over a sample project and checks the text read back from the PDF.
 * The fixture writes its rows first and opens the views afterwards, so they start with the sample
 * amounts; the tests that change rows for the lists 24 to 27 reopen the views concerned before
 * printing. print() brings together the window's cursor, the data method and the layout, and keeps
 * the layout in a member for later checks. The last test needs no store and measures constant
 * texts with font metrics alone.
 */
#include "accounts/logic/section_list.h"
#include "accounts/tables/account.h"
#include "accounts/tables/budget_year.h"
#include "archive/tables/archive.h"
#include "archive/tables/distribution.h"
#include "base/clock.h"
#include "base/german.h"
#include "evaluations/logic/data_methods.h"
#include "evaluations/logic/layouts/shipped_layouts.h"
#include "evaluations/tables/reports.h"
#include "financing/tables/financing_views.h"
#include "objects/tables/structure.h"
#include "office/report/output.h"
#include "projects/tables/participants.h"
#include "shell/tables/clerks.h"
#include "shell/tables/libraries.h"
#include "shell/tables/workstations.h"
#include "support/data_test.h"
#include "support/layout_checks.h"
#include "support/pdf_text.h"
#include "support/sample_project.h"

#include <QFontMetricsF>
#include <QProcess>

namespace fondara {
namespace {

using namespace db;
using layouts::ShippedLayout;

/// A sample installation with two more projects and the account amounts in cents, with the
/// cursors open that the windows would have.
class ShippedLayoutTest : public DataTest
{
protected:
    // The order counts: rows are written through `store` before the views open, and the current
    // row and the filters are set last because they need open cursors.
    ShippedLayoutTest() : sample(*store)
    {
        sample.recordCosts(true);
        sample.addCostPosition(4'000_eur, 3'500_eur);
        // The plan spreads 7,500 over two profiles, 6,000 and 1,500, and the sums of the lists 12
        // and 21 come back to that total. Only 100 is paid out, so approved and paid amounts
        // cannot be mistaken for each other.
        const int plan = sample.addPlan(
            Planstatus::Genehmigt, {{sample.baufonds, 6'000_eur}, {sample.denkmal, 1'500_eur}});
        sample.book(sample.position(plan, sample.baufonds), Buchungsart::Auszahlung, 100_eur);
        // This section gets planned costs but no financing, which gives the detail list a total
        // line with 2.000,00 followed by zeros.
        sample.addSection("Schiff", 2'000_eur);

        // The project list, with amounts whose sums show every cent.
        const auto amounts = [](Money soll, Money ist, Money genehmigt, Money korrigiert,
                                Money gebucht) -> Assignments {
            // The arguments do not follow the field numbers: the second one goes to betrag6, and
            // the last three to betrag3, betrag4 and betrag5.
            return {{bgprojekte.betrag1, soll},
                    {bgprojekte.betrag6, ist},
                    {bgprojekte.betrag3, genehmigt},
                    {bgprojekte.betrag4, korrigiert},
                    {bgprojekte.betrag5, gebucht}};
        };
        store->update(bgprojekte, sample.projectId,
                      amounts(10'000.10_eur, 3'500.05_eur, 7'500_eur, 0.01_eur, 100.99_eur));
        // The sample project already has a row and is updated above; these two are inserted, which
        // makes the three rows that list 20 counts.
        for (const auto& [titel, soll] :
             {std::pair{"Orgel", 1'234.56_eur}, {"Turmuhr", 0.45_eur}}) {
            // Both added projects get the same four amounts, so each of these enters a sum twice:
            // Ist is 3,500.05 + 2 × 1.01 = 3,502.07.
            Assignments values = amounts(soll, 1.01_eur, 2.02_eur, 0.03_eur, 1.04_eur);
            values.push_back({bgprojekte.obj_id, sample.objnr});
            values.push_back({bgprojekte.titel, titel});
            store->insert(bgprojekte, values);
        }

        // The group account is read from the Baufonds profile instead of being a fixed key; app
        // and the filter on ve2fma both use it.
        church = store->find(ktoprofil, sample.baufonds).value()[ktoprofil.fmag_id];
        // Only the budgets of 2026 change. They add up to 1,234.56 + 2,000.01 = 3,234.57, the
        // first sum of list 12.
        for (const auto& [profile, budget] :
             {std::pair{sample.baufonds, 1'234.56_eur}, {sample.denkmal, 2'000.01_eur}})
            store->update(hhj_fma, hhj_fma.kp_id == profile && hhj_fma.hhj_id == 2026,
                          {{hhj_fma.betrag1, budget}});

        // Assigns only the Selection part of app; the stores are attached to its workspace
        // separately below.
        static_cast<Selection&>(app) = selection;
        app.attachData(connect());
        app.workspace().attach(Place::Local, Store::create(newLocation(), Place::Local));
        // The workstations and the error log of the options window.
        app.workspace().attach(Place::Program,
                               Store::create(Location::ofProgram(output.path()), Place::Program));
        Store& program = app.workspace().store(Place::Program);
        program.insert(approtokoll, {{approtokoll.apnr, 1}, {approtokoll.netzinfo, "AP1"}});
        program.insert(errorlog, {{errorlog.cdate, "29.12.2026"}, {errorlog.cerrmsg, "Abbruch"}});
        sample.select(app);
        app.nFpId = plan;
        app.nFmagId = church;
        app.nKpId = sample.baufonds;
        app.pnAktJahr = 2026;
        // windowCursor() looks most of its cursors up by view, and the lines below use the found
        // cursors at once, so those views have to be open by then.
        for (const Relation* view : std::initializer_list<const Relation*>{
                 &objektev,    &projektev,    &vbgbma,     &bpabschnitt, &vbagewerke, &vfiplan,
                 &vfiplapos,   &bgprojbtlgv,  &objektv,    &vhhj,        &ve1fmag,    &ve2fma,
                 &hhjfma,      &bpktoprofilv, &vktoprofil, &eb3,         &eb4,        &objstruv,
                 &approtokoll, &errorlog,     &archivv,    &wvl})
            app.openView(*view);
        app.workspace().find(projektev)->locateKey(sample.projectId);
        // Restricts the accounts to one group and one year, matching the group account and year
        // that the heading of list 12 names.
        app.workspace().find(ve2fma)->setFilter(hhj_fma.hhj_id == 2026 && ve2fma.fmag_id == church);
        app.workspace().find(ve1fmag)->setFilter(hhj_fmag.hhj_id == 2026);
    }

    /// What the window of that report id leaves selected when it prints.
    Cursor* windowCursor(int repId)
    {
        Workspace& workspace = app.workspace();
        switch (repId) {
        case 3:
            // Unlike the other cases, this one calls kpBaListe at the moment of printing, so a
            // test can change its rows beforehand without reopening a view.
            return &kpBaListe(workspace, 2026, sample.baufonds);
        case 150:
            return workspace.find(eb3);
        case 151:
        case 153:
            return workspace.find(eb4);
        case 152:
            return workspace.find(objstruv);
        case 998:
            return workspace.find(approtokoll);
        case 999:
            return workspace.find(errorlog);
        default:
            return workspace.find(projektev);
        }
    }

    /// As the print form does it: the data method, then the layout over its data, into a PDF
    /// whose pages come back as text.
    QStringList print(const ShippedLayout& shipped)
    {
        // The window's cursor is selected before the data method runs, as that method gets nothing
        // but app and has to find its starting point there.
        Cursor* const caller = windowCursor(shipped.repId);
        app.workspace().select(caller);
        if (!shipped.methode.isEmpty())
            findDataMethod(shipped.methode)(app);
        layout = shipped.build();
        // A layout without an alias prints whatever is selected now, which the data method may
        // have changed since the caller was selected. A layout with an alias names its cursor
        // itself.
        Cursor* const printed = layout.alias.isEmpty() ? app.workspace().selected()
                                                       : app.workspace().find(layout.alias);
        EXPECT_TRUE(printed) << qPrintable(layout.alias);
        // The expectation above does not stop the function, so this return keeps a null cursor
        // from being dereferenced. The caller gets an empty list of pages.
        if (!printed)
            return {};
        // `data` points into `rows`, and both are members, so the pointer still holds after
        // print() returns. The rows must be in place before their address is taken.
        rows.emplace(*printed);
        // Assigning a fresh value drops what the previous print had set, which matters in tests
        // that print several layouts in turn.
        data = {.rows = &*rows, .workspace = &app.workspace()};
        data.set("pdDate", QDate(2026, 12, 29));
        data.set("pcDruckInfo", "für die Sitzung");
        data.set("pcKonto", "Landeskirche - Baufonds");
        data.set("pnBudget", 1'234.56_eur);
        data.set("pcStruktur", Value());
        data.set("pcArchiv", "Projekt: Turm");
        run.emplace(layout, data);
        const QString path = output.filePath(shipped.file + ".pdf");
        const Result<int> pages = report::writePdf(*run, path);
        EXPECT_TRUE(pages) << qPrintable(pages.message());
        const QString all = pdfText(path);
        // The text parts pages with a form feed, so one after the last page leaves a blank piece:
        // "A\fB\f" splits into three parts for two pages. Only that last piece is dropped, and a
        // lone blank page stays in the list.
        QStringList pageTexts = all.split('\f');
        if (pageTexts.size() > 1 && pageTexts.last().trimmed().isEmpty())
            pageTexts.removeLast();
        return pageTexts;
    }

    /// The line of the page that begins with `start`, its blanks squeezed.
    static QString lineOf(const QString& page, const QString& start)
    {
        // The first match from the top wins, so `start` has to be specific enough and written with
        // single blanks. With no match the result is a null string, which fails the comparisons
        // with expected text.
        for (const QString& line : page.split('\n')) {
            if (line.simplified().startsWith(start))
                return line.simplified();
        }
        return {};
    }

    App app;
    SampleProject sample;
    int church = 0;
    QTemporaryDir output;
    report::Layout layout;
    std::optional<report::CursorRows> rows;
    report::PrintData data;
    std::optional<report::ReportRun> run;
};
ON_SQLITE(ShippedLayoutTest);

TEST_P(ShippedLayoutTest, EveryLayoutPrintsItsWindowsDataOnItsPage)
{
    // The report ids that this test has to print, compared at the end with those it did print. An
    // id added to or dropped from the shipped layouts therefore fails the test until this set is
    // changed too.
    const std::set<int> windows = {1,  2,  3,  4,  11,  12,  13,  14,  20,  21,  22,  23, 24,
                                   25, 26, 27, 30, 150, 151, 152, 153, 200, 900, 998, 999};
    // Id 28 is skipped in the loop below; this makes sure that the exception still applies to a
    // layout that exists.
    ASSERT_TRUE(std::ranges::any_of(layouts::shippedLayouts(),
                                    [](const ShippedLayout& each) { return each.repId == 28; }));
    std::set<int> shipped;
    std::map<int, int> standards;
    // Adding a false flag still creates the entry, so an id without a standard layout shows up
    // with the count 0. Two layouts under one id are fine as long as exactly one is the standard.
    // Skipped layouts are counted here as well.
    for (const ShippedLayout& each : layouts::shippedLayouts())
        standards[each.repId] += each.isStandard;
    for (const auto& [repId, count] : standards)
        EXPECT_EQ(count, 1) << "one standard layout for id " << repId;

    for (const ShippedLayout& each : layouts::shippedLayouts()) {
        // The statement, the inventory, the addresses and the results of the evaluations are
        // printed by the tests of their windows.
        static const QStringList printedElsewhere{"BESTAND.FRX", "BESTANDERF.FRX", "ADRESSEN.FRX"};
        const bool isEvaluation = each.repId >= 300 && each.repId < 900;
        if (each.repId == 28 || isEvaluation || printedElsewhere.contains(each.file))
            continue;
        SCOPED_TRACE(each.repId);
        shipped.insert(each.repId);
        // File name and title have to fit the columns of applreps.
        EXPECT_LE(each.file.size(), applreps.rep_file.width());
        EXPECT_LE(each.titel.size(), applreps.rep_titel.width());
        EXPECT_TRUE(each.methode.isEmpty() || findDataMethod(each.methode));

        const QStringList pages = print(each);
        // Has to be an assertion: front() and back() below need at least one page, and print()
        // returns none when it finds no cursor.
        ASSERT_FALSE(pages.isEmpty());
        EXPECT_TRUE(pages.front().contains(layout.title)) << qPrintable(pages.front());
        EXPECT_TRUE(pages.front().contains("29.12.2026"));
        EXPECT_TRUE(pages.front().simplified().contains("Zusatzinfo: für die Sitzung"));
        // arg() replaces both %1, so for three pages the last one must read "Seite 3 von 3".
        EXPECT_TRUE(pages.back().contains(QString("Seite %1 von %1").arg(pages.size())));

        // print() has left the layout it just built in the member, so this checks the one whose
        // pages were read above.
        expectWithinMarginsAndBands(layout);
    }
    EXPECT_EQ(shipped, windows);
}

TEST_P(ShippedLayoutTest, TheSumsOfTheProjectListAndOfAnAccountAreRightToTheCent)
{
    // Takes the first layout with the id, whether or not it is the standard one.
    const auto find = [](int repId) {
        return *std::ranges::find(layouts::shippedLayouts(), repId, &ShippedLayout::repId);
    };
    QStringList pages = print(find(20));
    ASSERT_EQ(pages.size(), 1);
    // Soll is 10,000.10 + 1,234.56 + 0.45 = 11,235.11. The financed sum is approved less
    // corrected: 7,504.04 - 0.07 = 7,503.97. Booked is 100.99 + 2 × 1.04 = 103.07. A cent lost in
    // one row would show here.
    EXPECT_EQ(lineOf(pages.front(), "Summe"),
              "Summe 11.235,11 3.502,07 7.503,97 103,07"); // Soll, Ist, finanziert, gebucht
    EXPECT_TRUE(pages.front().contains("Anzahl: 3"));
    EXPECT_TRUE(lineOf(pages.front(), "Lindau").contains("10.000,10"));

    pages = print(find(12));
    ASSERT_EQ(pages.size(), 1);
    // The last figure is the budget less the approved amounts of both profiles: 3,234.57 -
    // 7,500.00 = -4,265.43. It may be negative and has to keep its sign.
    EXPECT_EQ(lineOf(pages.front(), "Summe"), "Summe 3.234,57 0,00 7.500,00 0,00 0,00 -4.265,43")
        << qPrintable(pages.front());
    EXPECT_TRUE(pages.front().contains("Gruppenkonto: Landeskirche, Haushaltsjahr 2026"));
}

TEST_P(ShippedLayoutTest, TheProjectsDetailListShowsEachSectionWithItsSums)
{
    const auto detail = *std::ranges::find(layouts::shippedLayouts(), 21, &ShippedLayout::repId);
    const QStringList pages = print(detail);
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages.front();
    EXPECT_TRUE(page.contains("Bauabschnitt: Turm"));
    EXPECT_TRUE(page.contains("Bauabschnitt: Schiff"));
    EXPECT_TRUE(page.contains("Hauptfinanzierung - genehmigt"));
    EXPECT_TRUE(
        lineOf(page, "2026 Landeskirche - Baufonds").endsWith("6.000,00 6.000,00 100,00 0,00"))
        << qPrintable(page);
    EXPECT_TRUE(lineOf(page, "Kosten").endsWith("4.000,00 3.500,00"));
    EXPECT_TRUE(lineOf(page, german::format(Clock::today()) + " Auszahlung").endsWith(" -100,00"));
    // The total lines have no label, so they are found by their first figure: 4.000,00 for the
    // first section, with both profiles' 7,500 approved and 100 paid, and 2.000,00 for the section
    // without financing.
    EXPECT_EQ(lineOf(page, "4.000,00"), "4.000,00 0,00 7.500,00 0,00 100,00 3.500,00");
    EXPECT_EQ(lineOf(page, "2.000,00"), "2.000,00 0,00 0,00 0,00 0,00 0,00");
    EXPECT_EQ(page.count("Summen des Bauabschnitts"), 2);
}

/// Each column of an account's sections is headed by what it holds: the state that lists the
/// building, the position's date, and the sums of a profile under the amounts they add up, with
/// no proposal under the production costs.
TEST_P(ShippedLayoutTest, TheSectionsOfAnAccountHeadEachFigureByWhatItHolds)
{
    const int state = store->first(lib_bula, lib_bula.titel == QString("Niedersachsen"))->key();
    // The building must be marked as a monument and have a state for the row to print
    // "Niedersachsen" under "Denkmal in".
    store->update(objekte, sample.objnr, {{objekte.denkmal, true}, {objekte.bula_id, state}});
    const QStringList pages =
        print(*std::ranges::find(layouts::shippedLayouts(), 3, &ShippedLayout::repId));
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages.front();
    const QString headings = lineOf(page, "Standort");
    // Counting instead of searching catches a second column headed "genehmigt", which a plain
    // contains() would let through.
    EXPECT_EQ(headings.count("genehmigt"), 1) << qPrintable(headings);
    for (const char* heading : {"Denkmal in", "Datum", "HSTK", "ausgezahlt", "Korrektur"})
        EXPECT_TRUE(headings.contains(heading)) << heading << ": " << qPrintable(headings);
    EXPECT_TRUE(lineOf(page, "Lindau").contains("Niedersachsen")) << qPrintable(page);
    // The profile's 6,000 approved, 100 paid and nothing corrected, and no other figure.
    EXPECT_EQ(lineOf(page, "Landeskirche - Baufonds"),
              "Landeskirche - Baufonds (2026) 6.000,00 100,00 0,00")
        << qPrintable(page);
}

/// A section's bookings print a repayment with the sign that the detail lists give it, the
/// old kind as the new one: money that came back.
TEST_P(ShippedLayoutTest, TheBookingLogOfASectionAddsEveryRepayment)
{
    const int position = sample.position(app.nFpId, sample.baufonds);
    // The amounts 40 and 390 differ from each other and from the payment of 100, so each printed
    // line can be traced to its booking.
    sample.book(position, Buchungsart::Rueckzahlung, 40_eur);
    // No longer booked, but still in the logs of older sections.
    store->insert(bpba, {{bpba.kto_id, position},
                         {bpba.fp_id, app.nFpId},
                         {bpba.ba_id, sample.sectionId},
                         {bpba.art_id, Buchungsart::AlteRueckzahlung},
                         {bpba.betrag, 390_eur},
                         {bpba.hhj_id, 2026},
                         {bpba.datum, Clock::today()}});
    // The view was opened by the fixture, before these bookings existed.
    app.reopenView(bpabschnitt);
    const QStringList pages =
        print(*std::ranges::find(layouts::shippedLayouts(), 24, &ShippedLayout::repId));
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages.front();
    // The blank before the amount belongs to the check: " 40,00" does not match "-40,00", so a
    // repayment printed with the sign of a payment fails.
    EXPECT_TRUE(
        lineOf(page, "2026 " + german::format(Clock::today()) + " Rückzahlung").endsWith(" 40,00"))
        << qPrintable(page);
    EXPECT_TRUE(
        lineOf(page, "2026 " + german::format(Clock::today()) + " RZ_BA").endsWith(" 390,00"))
        << qPrintable(page);
    EXPECT_TRUE(lineOf(page, "2026 " + german::format(Clock::today()) + " Auszahlung")
                    .endsWith(" -100,00"));
}

/// A list without rows says so: its count is 0 and its sums are 0,00.
TEST_P(ShippedLayoutTest, AnEmptyListCountsNoRowsAndSumsToZero)
{
    // The rows go while both views are open, hence the reopening below; an empty Predicate sets no
    // condition.
    store->remove(bgprojbtlg, Predicate());
    store->remove(bagewerke, Predicate());
    app.reopenView(bgprojbtlgv);
    app.reopenView(vbagewerke);
    const auto find = [](int repId) {
        return *std::ranges::find(layouts::shippedLayouts(), repId, &ShippedLayout::repId);
    };
    QStringList pages = print(find(27));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(lineOf(pages.front(), "Anzahl:"), "Anzahl: 0") << qPrintable(pages.front());
    pages = print(find(26));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(lineOf(pages.front(), "Summe"), "Summe 0,00 0,00") << qPrintable(pages.front());
    EXPECT_EQ(lineOf(pages.front(), "Anzahl:"), "Anzahl: 0");
}

/// The lists of a section give a clerk's long name, a long account and a long cost position the
/// lines they need, in the font of the others, rather than a smaller font and "…".
TEST_P(ShippedLayoutTest, TheListsOfASectionWrapLongTextsRatherThanShrinkThem)
{
    const QString clerk = "Schulte Berghaus von Hohenfeld";
    const QString account = "Bauzuweisung der Landeskirche für Kirchen und Kapellen";
    const QString costGroup = "Baukonstruktionen einschließlich Gerüst und Baustelle";
    // All clerks, accounts and cost groups get the long text, so it does not matter which of them
    // the sample section uses.
    store->update(sachbear, Predicate(), {{sachbear.bezeich_sb, clerk}});
    // The title is cut to the width of its column, and the expectation below cuts it the same way.
    store->update(fmae, Predicate(), {{fmae.titel, account.left(fmae.titel.width())}});
    store->update(lib_gew, Predicate(), {{lib_gew.titel, costGroup}});
    for (const Relation* view : std::initializer_list<const Relation*>{&bpabschnitt, &vbagewerke})
        app.reopenView(*view);
    for (const int repId : {24, 25, 26}) {
        SCOPED_TRACE(repId);
        const QStringList pages =
            print(*std::ranges::find(layouts::shippedLayouts(), repId, &ShippedLayout::repId));
        const QString all = pages.join(' ');
        // 0x2026 is the code of the character "…", which would mark a shortened text.
        EXPECT_FALSE(all.contains(QChar(0x2026))) << qPrintable(all);
        const QString words = all.simplified();
        const QStringList expected = repId == 24   ? QStringList{clerk}
                                     : repId == 25 ? QStringList{account.left(fmae.titel.width())}
                                                   : QStringList{clerk, costGroup};
        // A wrapped text need not come back in one piece, as words of neighbouring columns can
        // stand between its lines in the page text. Each word is therefore looked up by itself.
        for (const QString& text : expected) {
            for (const QString& word : text.split(' '))
                EXPECT_TRUE(words.contains(word)) << qPrintable(word) << ": " << qPrintable(all);
        }
    }
}

/// No constant text of a shipped layout is wider than its box, where one line of it would have
/// to shrink or be cut.
TEST(ShippedLayouts, EveryTextOfOneLineFitsItsBox)
{
    // Box sizes are in millimetres and are compared with text widths at 600 dots per inch, about
    // 23.6 dots per millimetre; a box 50 mm wide holds about 1,181 dots.
    constexpr double dotsPerMm = 600 / 25.4;
    for (const ShippedLayout& shipped : layouts::shippedLayouts()) {
        const report::Layout layout = shipped.build();
        for (const report::Band& band : layout.bands) {
            for (const report::Element& element : band.elements) {
                // Elements with `grow` set are left out, as are those whose content is not
                // constant text.
                if (element.kind != report::ElementKind::Text || element.grow)
                    continue;
                QFont font(element.font.family);
                // Points become pixels at the same 600 dots per inch, so that both sides of the
                // comparison share a unit: 9 points are 9 × 600 / 72 = 75 pixels.
                font.setPixelSize(qRound(element.font.size * 600 / 72));
                font.setBold(element.font.bold);
                // Hinting would fit the glyphs to a pixel grid and could alter the widths being
                // compared.
                font.setHintingPreference(QFont::PreferNoHinting);
                const QFontMetricsF metrics(font);
                // A box of several lines keeps its lines as they are.
                if (element.height * dotsPerMm >= 2 * metrics.height())
                    continue;
                EXPECT_LE(metrics.horizontalAdvance(element.content), element.width * dotsPerMm)
                    << qPrintable(shipped.file) << " " << qPrintable(report::bandName(band.kind))
                    << ": " << qPrintable(element.content);
            }
        }
    }
}

} // namespace
} // namespace fondara

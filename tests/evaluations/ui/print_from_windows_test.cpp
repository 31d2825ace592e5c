/*
 * Prints from the program's windows on the demo data and checks that what comes out is complete.
 * One test previews the standard layout of each listed window, another prints each layout offered
 * for a report id from the different windows that pass that id, and the last compares the
 * designer's preview with the printout. The tests load the data and start the program first; those
 * windows that show one object, section or plan also need chooseObjectAndSection, which sets the
 * ids and views they open on.
 */
#include "base/tree_key.h"
#include "evaluations/tables/definitions.h"
#include "evaluations/tables/reports.h"
#include "financing/tables/financing_views.h"
#include "framework/tree/my_tree.h"
#include "objects/tables/din277.h"
#include "objects/tables/inventory_views.h"
#include "objects/tables/object_views.h"
#include "projects/logic/project_tree.h"
#include "projects/tables/project_views.h"
#include "support/pdf_text.h"
#include "support/window_test.h"

namespace fondara {
namespace {

using namespace db;

/// Each window prints its standard layout on the demo data, as a clerk would: its print button,
/// "Seitenansicht", "Ausführen". Any box on the way fails the test.
class PrintFromWindowsTest : public WindowTest
{
protected:
    void previewFrom(const QString& window, const Arguments& arguments = {})
    {
        SCOPED_TRACE(window.toStdString());
        ui.open(window, arguments);
        // The form's name is remembered from the form itself, since it can differ from the name
        // passed to open: "auswverw" opens "frmAusw". It tells later whether the way back ends at
        // the same window.
        const QString opened = ui.formName();
        ui.toolbar("cmd_print");
        ASSERT_EQ(ui.formName(), "sysreports");
        ASSERT_FALSE(ui.cells("lstBerichte", "Berichtslayout").isEmpty());
        ui.click("Option1");
        ui.click("cmdAusfuehren");
        ASSERT_EQ(ui.formName(), "reportpreview");
        // Waits up to 200 times 20 ms, about 4 seconds, for the page count to replace the dots in
        // the label.
        for (int wait = 0; wait < 200 && ui.text("lblSeite").endsWith("..."); ++wait)
            ui.wait(std::chrono::milliseconds(20));
        EXPECT_TRUE(ui.text("lblSeite").startsWith("Seite 1 von "))
            << ui.text("lblSeite").toStdString();
        ui.press("Esc");
        ui.press("Esc");
        EXPECT_EQ(ui.formName(), opened);
        ui.toolbar("cmd_cancel");
    }

    /// Prints every layout that the print form offers, each into a PDF through "Drucker
    /// auswählen", and gives their titles. Any box on the way fails the test.
    QStringList printEveryLayout(int reportId)
    {
        ui.toolbar("cmd_print");
        if (ui.formName() != "sysreports") {
            // A fatal assertion of GoogleTest returns without a value and so cannot be used in a
            // function that gives a list. The failure is added by hand and an empty list returned.
            ADD_FAILURE() << "no print form";
            return {};
        }
        const QStringList offered = ui.cells("lstBerichte", "Berichtslayout");
        // The form must offer as many layouts as the table holds for this report id, so a wrong id
        // passed by a window shows up here.
        EXPECT_EQ(offered.size(), store->count(db::applreps, db::applreps.rep_id == reportId));
        // What the form opens for a printout of the object is read for it, and goes with it.
        const auto objectViews = [&] {
            QStringList open;
            for (const Relation* view :
                 std::initializer_list<const Relation*>{&objektv, &bkkstschv, &bestand_bkv}) {
                if (ui.app().workspace().find(*view))
                    open << view->name();
            }
            return open;
        };
        // The state before the first printout is the measure, not an empty list, because the
        // window that was printed from may have one of these views open itself and must keep it.
        const QStringList openBefore = objectViews();
        ui.click("Option3");
        for (int row = 0; row < offered.size(); ++row) {
            SCOPED_TRACE(offered[row].toStdString());
            const QString pdf = folder() + QString("/%1-%2.pdf").arg(reportId).arg(row);
            ui.clickCell("lstBerichte", row);
            try {
                // The printer dialog is answered with the path of the PDF, so it has to be
                // announced before the click. An unexpected box surfaces as the exception caught
                // below.
                ui.expectPrinter(pdf).click("cmdAusfuehren");
            } catch (const std::runtime_error& failure) {
                // The box has been answered: the other layouts are tried all the same.
                ADD_FAILURE() << failure.what();
                continue;
            }
            EXPECT_EQ(ui.formName(), "sysreports");
            EXPECT_FALSE(pdfText(pdf).simplified().isEmpty());
        }
        ui.press("Esc");
        EXPECT_EQ(objectViews(), openBefore);
        return offered;
    }

    /// The first object that has rooms, and the first plan with its section and project.
    void chooseObjectAndSection()
    {
        ui.run([&] {
            App& app = ui.app();
            // The lowest object number in the room table, which makes sure that the chosen object
            // has rooms to print.
            app.nObjId = app.data().value(from(din277rm), minimum(din277rm.obj_id));
            app.nFpId = app.data().value(from(fiplakopf), minimum(fiplakopf.lfdnr));
            // The way goes upwards from the plan to its section and on to its project, so that the
            // three ids belong together. Without demo data there is no plan, and value() throws.
            app.nBaId = app.data().find(fiplakopf, app.nFpId).value()[fiplakopf.ba_id];
            app.nProjektId = app.data().find(bgabschnitte, app.nBaId).value()[bgabschnitte.proj_id];
            // The views are placed on the same records as the ids, so that windows reading either
            // of them agree.
            app.reopenView(projektev).locateKey(app.nProjektId);
            app.reopenView(vbgbma).locateKey(app.nBaId);
        });
    }
};
ON_SQLITE(PrintFromWindowsTest);

TEST_P(PrintFromWindowsTest, EveryWindowWithAReportShowsItsStandardLayout)
{
    loadDemo();
    start();
    previewFrom("projverw");
    previewFrom("ktoverw");
    previewFrom("ktoprofil");
    previewFrom("makestru");
    previewFrom("suchobj", {0});
    // The windows above need no selection. Those below show a single object, project or section
    // and open on the ids set here.
    chooseObjectAndSection();
    previewFrom("objekt", {false, 1});
    previewFrom("projekt");
    previewFrom("bgba");
}

TEST_P(PrintFromWindowsTest, EveryLayoutOfAnIdThatSeveralWindowsPassPrintsFromEachOfThem)
{
    using enum ProjectLevel;
    const auto details = [&](ProjectLevel level, int id) {
        ui.open("projverw");
        ui.turnTo("Page2");
        ui.clickNode("projtree", projectKey(level, id));
    };
    // Gives an empty key if the node has no children, since value(0) of an empty list is a default
    // string.
    const auto firstChild = [&](const QString& tree, const QString& key) {
        return ui.control<MyTree>(tree).childKeys(key).value(0);
    };
    // The first profile of the first group account, on a page of the account management.
    const auto accounts = [&](const QString& page) {
        ui.open("ktoverw");
        ui.turnTo(page);
        // The inner call steps from the root to its first group account, the outer one from there
        // to that account's first profile.
        ui.clickNode("oletree", firstChild("oletree", firstChild("oletree", "1_00000000")));
    };
    struct Case
    {
        const char* window;
        int reportId;
        std::function<void()> open;
        const char* offers = nullptr; ///< a layout that must be among those offered
    };
    // The functions in this list run only in the loop at the end, after the data is loaded and the
    // object chosen. The ids must therefore be read inside them; read while the list is built,
    // they would not be set yet.
    std::vector<Case> cases = {
        {"inventory", 30,
         [&] {
             ui.open("objekt", {false, 1});
             ui.turnTo("pgFlaechen");
             ui.click("cmdBestand");
         }},
        {"object", 30,
         [&] {
             ui.open("objekt", {false, 1});
         },
         "Grobkostenschätzung"},
        {"project node", 22, [&] { details(Projekt, ui.app().nProjektId); }, "Projekt-Detailliste"},
        {"project form", 21, [&] { ui.open("projekt"); }},
        {"section node", 23, [&] { details(Bauabschnitt, ui.app().nBaId); }},
        {"section form", 23,
         [&] {
             ui.open("bgba", {false, 1});
         }},
        {"plan node", 25, [&] { details(Finanzierungsplan, ui.app().nFpId); }},
        {"plan form", 25,
         [&] {
             ui.open("fiplan", {false, 1});
         }},
        {"sections of an account", 3, [&] { accounts("Page1"); }},
        {"bookings of an account", 13, [&] { accounts("Page2"); }},
        {"account viewer", 3, [&] { ui.open("ktoview"); }},
        {"bookings in the account viewer", 13,
         [&] {
             ui.open("ktoview");
             ui.turnTo("Page2");
         }},
        {"object search", 152, [&] { ui.open("suchobj", {0}); }},
        {"objects of the structure", 152,
         [&] {
             ui.open("makestru");
             ui.choose("cbEbene", "Objekte/Bundesland");
         }},
        {"archive", 200, [&] { ui.open("archivverw"); }},
        {"routing slips", 200, [&] { ui.open("dmm", {0}); }},
        {"year of an account", 13,
         [&] {
             int profile = 0;
             // The profile of the view's current row is read within ui.run and handed out through
             // the captured variable, because open needs it as an argument afterwards.
             ui.run([&] { profile = ui.app().reopenView(ve2fma).row()[hhj_fma.kp_id]; });
             ui.open("fmaprofil", {false, 3, profile});
         }},
    };
    // The evaluation window and its chart print the result of the standard definition of a type.
    for (const Auswertungstyp type :
         {Auswertungstyp::Kreuztabelle, Auswertungstyp::Kostenaufstellung,
          Auswertungstyp::Alphaliste, Auswertungstyp::ProjektlisteDetails,
          Auswertungstyp::ProjektlisteGruppen}) {
        // The type is captured by value, as the function is called long after this round of the
        // loop has ended. The chart's case below takes a copy of the whole function for the same
        // reason.
        const auto evaluation = [this, type] {
            ui.expectBox("Finanzierungskonten aktualisieren?", Answer::No).open("auswverw");
            const int standard =
                store->first(sysabfragen, sysabfragen.standard && sysabfragen.abfr_id == type)
                    ->key();
            ui.clickNode("abfrgtv", treeKey(5, standard));
        };
        // The report id follows from the type: the alpha list is type 3 and has the id 302.
        const int reportId = 299 + int(type);
        cases.push_back({"evaluation", reportId, evaluation});
        cases.push_back({"chart of the evaluation", reportId, [this, evaluation] {
                             evaluation();
                             ui.toolbar("cmd_graph");
                         }});
    }
    loadDemo();
    start();
    chooseObjectAndSection();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window + std::to_string(c.reportId));
        c.open();
        const QStringList offered = printEveryLayout(c.reportId);
        // Only some cases name a layout that must be there; for the others the pointer is null and
        // the count checked in printEveryLayout has to do.
        if (c.offers) {
            EXPECT_TRUE(offered.contains(c.offers)) << offered.join(", ").toStdString();
        }
        // A case may leave several windows open, one above the other. All are closed, so that the
        // next case starts from an empty desk.
        while (!ui.formName().isEmpty())
            ui.toolbar("cmd_cancel");
    }
}

TEST_P(PrintFromWindowsTest, TheDesignerPreviewsALayoutOverTheRowsThatThePrintFormPrints)
{
    loadDemo();
    start();
    chooseObjectAndSection();
    // The estimate prints the object's own view, which the object window has not open.
    ui.open("objekt", {false, 1});
    ui.toolbar("cmd_print");
    ASSERT_EQ(ui.formName(), "sysreports");
    // The row is looked up by the layout's title, so the test does not depend on the order of the
    // list.
    ui.clickCell("lstBerichte", ui.rowOf("lstBerichte", "Berichtslayout", "Grobkostenschätzung"));
    ui.click("cmdGenerator");
    ASSERT_EQ(ui.formName(), "reportdesigner");
    ui.click("cmdVorschau");
    ASSERT_EQ(ui.formName(), "reportpreview");
    const QString previewed = folder() + "/designer.pdf";
    ui.expectPrinter(previewed).click("cmdDrucken");
    ui.press("Esc");
    ui.click("cmdSchliessen");
    ASSERT_EQ(ui.formName(), "sysreports");
    // The same print form, with the same layout still chosen, now prints to a PDF itself, so that
    // both texts come from the same rows.
    ui.click("Option3");
    const QString printed = folder() + "/form.pdf";
    ui.expectPrinter(printed).click("cmdAusfuehren");
    EXPECT_EQ(pdfText(previewed), pdfText(printed));
    ui.press("Esc");
    EXPECT_FALSE(ui.app().workspace().find(bkkstschv)) << "the view goes with the print form";
}

} // namespace
} // namespace fondara

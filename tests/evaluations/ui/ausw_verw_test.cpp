#include "base/clock.h"
#include "base/tree_key.h"
#include "evaluations/logic/snapshots.h"
#include "evaluations/tables/definitions.h"
#include "evaluations/tables/result_table.h"
#include "evaluations/ui/graph_form.h"
#include "objects/tables/objects.h"
#include "projects/tables/projects.h"
#include "store/workspace.h"
#include "support/window_test.h"

namespace fondara {
namespace {

using db::sysabfragen;

class AuswVerwTest : public WindowTest
{
protected:
    int standardOf(Auswertungstyp type) const
    {
        return store->first(sysabfragen, sysabfragen.standard && sysabfragen.abfr_id == type)
            ->key();
    }
    static QString nodeOf(int definition) { return treeKey(5, definition); }
};
ON_BOTH_ENGINES(AuswVerwTest);

TEST_P(AuswVerwTest, RunsPrintsAndChartsADefinitionOfItsTree)
{
    loadDemo();
    start();
    ui.expectBox("Finanzierungskonten aktualisieren?", Answer::No).open("auswverw");
    // The first type under "Standard" is selected, with its first definition.
    EXPECT_EQ(ui.text("txtTitel"), "Status und Haushaltsjahr");

    ui.clickNode("abfrgtv", nodeOf(standardOf(Auswertungstyp::Alphaliste)));
    EXPECT_EQ(ui.text("txtTitel"), "Alphaliste der Bauabschnitte");
    EXPECT_FALSE(ui.isVisible("cboKriterium")) << "type 3 has no grouping";
    EXPECT_FALSE(ui.isEnabled("Page2")) << "the accounts page serves types 6 and 7";
    EXPECT_TRUE(ui.isEnabled("Page3"));
    ui.click("cmdDrucken");
    EXPECT_EQ(ui.formName(), "sysreports");
    EXPECT_EQ(ui.cells("lstBerichte", "Berichtslayout"),
              (QStringList{"Alphaliste", "Alphaliste nach Kirchengemeinden"}));
    ui.press("Esc");
    const Store& local = ui.app().workspace().store(Place::Local);
    EXPECT_GT(const_cast<Store&>(local).count(db::abfrage), 0);
    EXPECT_TRUE(QFile::exists(ui.app().pfad(Pfad::Reports) + "awt3.FRX"));

    ui.clickNode("abfrgtv", nodeOf(standardOf(Auswertungstyp::Kreuztabelle)));
    EXPECT_TRUE(ui.isVisible("cboKriterium"));
    ui.click("cmdDiagramm");
    ASSERT_EQ(ui.formName(), "frmGraph");
    const auto& chart = dynamic_cast<const GraphForm&>(ui.form());
    EXPECT_EQ(int(chart.sheet().categories.size()), const_cast<Store&>(local).count(db::abfrage));
    EXPECT_EQ(chart.sheet().series.front(), "Summe");
    ui.press("Esc");
}

TEST_P(AuswVerwTest, StandardDefinitionsNeedTheirRightForDeletingAndCopying)
{
    addUser("Bauer", {Right::StandardEvaluations});
    start("Bauer");
    ui.expectBox("Finanzierungskonten aktualisieren?", Answer::No).open("auswverw");
    const int standard = standardOf(Auswertungstyp::Alphaliste);
    ui.clickNode("abfrgtv", nodeOf(standard));
    EXPECT_FALSE(ui.isEnabled("txtTitel")) << "a standard definition is not the clerk's";

    // Right 2 alone does not delete a standard definition, and nothing is asked.
    EXPECT_FALSE(ui.desk().commands()["cmd_delete"].isEnabled());
    ui.press("F11");
    EXPECT_TRUE(store->find(sysabfragen, standard));

    // "No" would keep a standard copy, but without right 50 a copy is the clerk's own.
    ui.expectBox("Kopie benutzerspezifisch abspeichern?", Answer::No).toolbar("cmd_Copy");
    ui.toolbar("cmd_save");
    const auto copy =
        store->first(sysabfragen, sysabfragen.titel == "<Alphaliste der Bauabschnitte>");
    ASSERT_TRUE(copy);
    EXPECT_FALSE((*copy)[sysabfragen.standard]);
    EXPECT_EQ((*copy)[sysabfragen.user_id], ui.app().nUserID);

    // Its own copy the clerk may delete.
    ui.expectBox("Möchten Sie diesen Datensatz Löschen?", Answer::Yes).toolbar("cmd_delete");
    EXPECT_FALSE(store->find(sysabfragen, copy->key()));
}

TEST_P(AuswVerwTest, TheCriteriaListsShowTheirColumns)
{
    loadDemo();
    start();
    ui.expectBox("Finanzierungskonten aktualisieren?", Answer::No).open("auswverw");
    ui.clickNode("abfrgtv", nodeOf(standardOf(Auswertungstyp::FinanzierungskontenErweitert)));
    ui.turnTo("Page2");
    // Group account, mark, sub-account.
    const QString account = ui.cell("grdKP", 0, "Gruppenkonto");
    EXPECT_FALSE(account.isEmpty());
    EXPECT_EQ(ui.cell("grdKP", 0, ""), account) << "the group account comes first";
    const QColor lightBlue(128, 128, 255), white(Qt::white);
    const bool on = ui.isChecked("chkKP");
    EXPECT_EQ(ui.cellBackground("grdKP", 0, "marker"), on ? lightBlue : white);
    ui.click("chkKP");
    EXPECT_EQ(ui.cellBackground("grdKP", 0, "marker"), on ? white : lightBlue);

    // The cost classes in whole euros.
    ui.turnTo("Page4");
    const QStringList bounds = ui.cells("grdKokla", "bis");
    ASSERT_FALSE(bounds.isEmpty());
    for (const QString& bound : bounds)
        EXPECT_FALSE(bound.contains(',')) << bound.toStdString();
}

TEST_P(AuswVerwTest, UndoChangesNothing)
{
    start();
    ui.expectBox("Finanzierungskonten aktualisieren?", Answer::No).open("auswverw");
    ui.clickNode("abfrgtv", nodeOf(standardOf(Auswertungstyp::Alphaliste)));
    ui.fill("txtTitel", "Anders/neu.");
    ui.press("Tab");
    ui.expectBox("zur Zeit nicht möglich!").toolbar("cmd_undo");
    ui.toolbar("cmd_save");
    EXPECT_EQ(
        (*store->find(sysabfragen, standardOf(Auswertungstyp::Alphaliste)))[sysabfragen.titel],
        "Anders_neu_");
}

TEST_P(AuswVerwTest, TheProjectListChartsItsProjects)
{
    loadDemo();
    start();
    ui.open("projverw");
    ui.toolbar("cmd_graph");
    ASSERT_EQ(ui.formName(), "frmGraph");
    const auto& chart = dynamic_cast<const GraphForm&>(ui.form());
    EXPECT_EQ(chart.sheet().series, (QStringList{"HSTK", "GENEHMIGT"}));
    const Cursor& projects = *ui.app().workspace().find("projektev");
    ASSERT_EQ(chart.sheet().categories.size(), size_t(projects.count()));
    EXPECT_EQ(chart.sheet().categories.front().values.front(),
              projects.rowAt(0)[db::bgprojekte.sollkosten]);
    ui.press("Esc");
}

TEST_P(AuswVerwTest, TheExtrasMenuWritesYesterdaysSnapshot)
{
    start();
    ui.menu({"Extras", "Archivdatenerstellung vom Vortag"});
    const QString archive = ui.app().pfad(Pfad::Archive);
    for (const int number : snapshotNumbers())
        EXPECT_TRUE(QFile::exists(snapshotFile(archive, Clock::today().addDays(-1), number)))
            << number;
    EXPECT_FALSE(QFile::exists(snapshotFile(archive, Clock::today().addDays(-1), 6)));
}

TEST_P(AuswVerwTest, TheSearchGivesTheBuildingIdOfTheObject)
{
    const int objnr = store->insert(
        db::objekte, {{db::objekte.wopla, QString("Kirchberg")}, {db::objekte.geb_id, 4711}});
    const int own = store->insert(sysabfragen, {{sysabfragen.abfr_id, Auswertungstyp::Alphaliste},
                                                {sysabfragen.titel, QString("Meine Liste")},
                                                {sysabfragen.user_id, 1},
                                                {sysabfragen.jahr1, 2026},
                                                {sysabfragen.jahr2, 2026}});
    start();
    ui.expectBox("Finanzierungskonten aktualisieren?", Answer::No).open("auswverw");
    ui.clickNode("abfrgtv", nodeOf(own));
    ui.turnTo("Page3");
    ui.act([&] { ui.app().nObjId = objnr; });
    ui.toolbar("cmd_locate");
    ASSERT_EQ(ui.formName(), "frmObjSuche");
    ui.click("cmdOK");
    // The runs compare the building id, not the object's number.
    EXPECT_EQ(ui.text("txtGebId"), "4711");
    ui.toolbar("cmd_save");
    EXPECT_EQ((*store->find(sysabfragen, own))[sysabfragen.gebaeudeId], 4711);
}

} // namespace
} // namespace fondara

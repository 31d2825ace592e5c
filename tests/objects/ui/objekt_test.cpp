/*
 * Tests the form of a single object over its whole life: creating, editing, viewing and deleting
 * it, with its pages and the windows around it. A new object starts from the region key in
 * pcOVKey, an existing one from nObjId, and the form keeps nObjId in step with the object it
 * shows. Expected boxes are queued before the action that raises them, and the result is then read
 * from the form, from nObjId and from the store. Several tests add further objects so that a slip
 * to a wrong row would show.
 */
#include "base/clock.h"
#include "framework/dbf_steuer.h"
#include "framework/tree/my_tree.h"
#include "objects/tables/addresses.h"
#include "objects/tables/structure.h"
#include "objects_test.h"
#include "projects/tables/project_views.h"
#include "shell/logic/regional_tree.h"

namespace fondara {
namespace {

using namespace db;

using ObjektTest = ObjectsTest;
ON_SQLITE(ObjektTest);

TEST_P(ObjektTest, SavingAsksForEachRequiredFieldAndStampsTheObject)
{
    start();
    // A deanery is selected, not a parish, so the form cannot fill in the parish and has to ask
    // for it.
    ui.run([&] { ui.app().pcOVKey = regionKey(RegionLevel::Dekanat, alsfeld); });
    ui.open("objekt", {true, 1});
    EXPECT_TRUE(ui.app().lObjNeuanlage);
    // The other pages hang on a saved object and cannot be reached before the first save.
    EXPECT_THROW(ui.turnTo("Kataster"), std::exception);
    ui.expectBox("Vor dem Drucken bitte Neuanlage speichern!").toolbar("cmd_print");
    ui.expectBox("Aktuelle Neuanlage bitte vorher abschließen!").toolbar("cmd_new");

    // Each save names the first field still missing and puts the focus there, so the fields must
    // be filled in this order to meet each message once.
    for (const auto& [control, message, entry] :
         {std::tuple{"strue_id", "Bitte immer eine KG angeben!", "Markus"},
          {"oa_id", "Bitte immer eine Objektart angeben!", "Kapelle"},
          {"sb_id", "Bitte immer ein Sachbearbeiter angeben!", "System"}}) {
        ui.expectBox(message).toolbar("cmd_save");
        EXPECT_EQ(ui.focusName(), control);
        ui.choose(control, entry);
    }
    ui.expectBox("Bitte immer einen Objektstandort angeben!").toolbar("cmd_save");
    // Typed without naming a control: the refused save must have put the focus on the location.
    ui.type("Mitte");
    // These controls stay hidden until the lock is set by the click on sperre.
    EXPECT_FALSE(ui.isVisible("spg_id") || ui.isVisible("bula_id") || ui.isVisible("cmdKategorie"));
    ui.click("sperre");
    ui.choose("spg_id", "Abbruch vorgesehen");
    ui.choose("gkat_id", "B");
    ui.toolbar("cmd_save");

    const int objnr = ui.app().nObjId;
    const QDate created = Clock::today();
    EXPECT_FALSE(ui.app().lObjNeuanlage);
    // The planned parish and clerk were not entered; a new object takes them from the live ones.
    // Both dates are those of today.
    EXPECT_TRUE(holds(objekte.struep_id == markus && objekte.sbp_id == 1 && objekte.spg_id == 2
                          && objekte.gkat_id == Gebaeudekategorie::B && objekte.gbe == created
                          && objekte.gbg == created && objekte.gbnkg == "SYS",
                      object(objnr)));

    // The second click lifts the lock and resets its reason to 0, and cmdKategorie takes the
    // category away.
    ui.click("sperre");
    ui.click("cmdKategorie");
    ui.choose("strue_id", "Lukas");
    ui.toolbar("cmd_save");
    // The parish changes to Lukas while the planned one stays Markus: the plan follows the live
    // link at creation, not at later edits.
    EXPECT_TRUE(holds(objekte.strue_id == lukas && objekte.struep_id == markus
                          && objekte.spg_id == 0 && objekte.gkat_id == Gebaeudekategorie::Keine,
                      object(objnr)));
}

TEST_P(ObjektTest, TheRegionalTextsAreThoseOfTheChosenParish)
{
    const int objnr = addObject("Anger", lukas);
    addParish("Paulus", 0);
    // Numbered captions show from which level each label takes its text.
    for (int level = 1; level <= 4; ++level)
        store->update(struktur, struktur.ebene == Strukturebene(level),
                      {{struktur.kuerzel, "Ebene " + QString::number(level)}});
    start();
    openObject(objnr);
    // The parish is the fourth level of the tree but the third of the captions.
    for (const auto& [control, caption] : {std::pair{"strue_id", "Ebene 3"},
                                           {"cTextE2", "Ebene 1"},
                                           {"cTextE3", "Ebene 2"},
                                           {"cTextKasse", "Ebene 4"}}) {
        QStringList labels;
        QWidget& described = ui.widget(control);
        // A label belongs to the control that it names as its buddy. Collecting the matches in a
        // list also catches a control with two labels or none; the mark of the shortcut key is
        // removed first.
        for (const QLabel* label : described.window()->findChildren<QLabel*>()) {
            if (label->buddy() == &described)
                labels << label->text().remove('&');
        }
        EXPECT_EQ(labels, QStringList{caption}) << control;
    }
    // Read anew at each call, since the texts change with the chosen parish.
    const auto texts = [&] {
        return QStringList{ui.text("cTextE2"), ui.text("cTextE3"), ui.text("cTextKasse")};
    };
    EXPECT_EQ(texts(), (QStringList{"Nord", "Alsfeld", "Rentamt"}));
    // A parish without a deanery shows none, rather than those of the parish chosen before.
    for (const auto& [parish, expected] :
         {std::pair{"Markus", QStringList{"Nord", "Wetterau", "Rentamt"}},
          {"Paulus", QStringList{"", "", "Rentamt"}}}) {
        ui.choose("strue_id", parish);
        EXPECT_EQ(texts(), expected) << parish;
    }
}

TEST_P(ObjektTest, DiscardingANewObjectReturnsToTheFormerOne)
{
    addObject("Anger", lukas);
    const int former = addObject("Berg", markus);
    start();
    ui.run([&] {
        // Here a parish is selected, so it is filled in and the first missing field is the kind of
        // object.
        ui.app().pcOVKey = regionKey(RegionLevel::Kirchengemeinde, lukas);
        ui.app().nObjId = former;
    });
    ui.open("objekt", {true, 1});
    EXPECT_EQ(ui.text("strue_id"), "Lukas");
    const char* question = "Ihre Angaben sind nicht vollständig, Änderungen verwerfen?";
    // Answering No keeps the form open and leads to the missing field; Yes closes it without a new
    // row and restores the former object.
    ui.expectBox(question, Answer::No).toolbar("cmd_cancel");
    EXPECT_EQ(ui.focusName(), "oa_id");
    ui.expectBox(question, Answer::Yes).toolbar("cmd_cancel");
    EXPECT_EQ(ui.formName(), "");
    EXPECT_EQ(ui.app().nObjId, former);
    EXPECT_EQ(store->count(objekte), 2);
}

TEST_P(ObjektTest, ANewShareTakesWhatTheObjectsOwnSharesLeave)
{
    const int objnr = addObject("Anger", lukas);
    // The first two shares belong to the object itself and leave 100 - 60 - 30 = 10 percent. The
    // third belongs to body 7 and must not count, or nothing would be left.
    for (const auto& [percent, body] : {std::pair{60_dec, 0}, {30_dec, 0}, {50_dec, 7}}) {
        store->insert(
            nutzung,
            {{nutzung.obj_id, objnr}, {nutzung.anteilobj, percent}, {nutzung.bk_id, body}});
    }
    start();
    openObject(objnr);
    ui.turnTo("Nutzungsstruktur");
    ui.toolbar("cmd_new");
    ui.toolbar("cmd_save");
    EXPECT_EQ(ui.cells("grdNutzung", "Anteil"), (QStringList{"60,00 %", "30,00 %", "10,00 %"}));
    ui.expectBox("Die Summe aller Nutzungsanteile ergibt schon 100%").toolbar("cmd_new");
    ui.expectBox("Zu dieser Seite besteht noch keine Druckvorlage!").toolbar("cmd_print");

    ui.turnTo("Infotexte");
    // Neither button has an effect on this page: no question is expected and the object is still
    // there afterwards.
    ui.toolbar("cmd_new");
    ui.toolbar("cmd_delete");
    ui.fill("text2", "Schlüssel im Pfarramt");
    ui.toolbar("cmd_save");
    EXPECT_EQ(store->values(from(objekte), objekte.text2),
              std::vector<QString>{"Schlüssel im Pfarramt"});
}

// After Chaussee the form shows Anger, which lies in the same parish, although Berg and Damm exist
// too. Once Lukas has no object left, it goes on to one of another parish.
TEST_P(ObjektTest, DeletingTakesTheDependentRowsAndShowsANeighbour)
{
    const int sameParish = addObject("Anger", lukas);
    const int withProject = addObject("Berg", markus);
    const int doomed = addObject("Chaussee", lukas);
    addObject("Damm", markus);
    store->insert(bgprojekte, {{bgprojekte.obj_id, withProject}});
    store->insert(kataster, {{kataster.obj_id, doomed}});
    store->insert(din277bk, {{din277bk.obj_id, doomed}});
    // Two address links carry the same id on different levels. Deleting the object may take just
    // the one on the object level, as the other belongs to a deanery with that number.
    for (const Strukturebene level : {Strukturebene::Objekt, Strukturebene::Dekanat})
        store->insert(vk_adressen, {{vk_adressen.vk_ebene, level}, {vk_adressen.vk_id, doomed}});
    start();
    openObject(doomed);
    ui.expectBox("Löschen?", Answer::Yes).toolbar("cmd_delete");
    EXPECT_EQ(ui.app().nObjId, sameParish);
    EXPECT_FALSE(store->any(kataster) || store->any(din277bk));
    EXPECT_EQ(store->values(from(vk_adressen), vk_adressen.vk_ebene),
              std::vector{Strukturebene::Dekanat});

    ui.expectBox("Löschen?", Answer::Yes).toolbar("cmd_delete");
    EXPECT_EQ(ui.app().nObjId, withProject);
    ui.expectBox("noch mit einer Tabelle verknüpft").toolbar("cmd_delete");
}

TEST_P(ObjektTest, ADeletionThatFailsIsNoSuccess)
{
    const int objnr = addObject("Anger", lukas);
    addObject("Berg", lukas);
    start();
    openObject(objnr);
    breakStore("DELETE ON objekte");
    // Starts as true, so the test also fails if the call never sets it. deleteRecord() is called
    // directly because the toolbar does not hand back its result.
    bool deleted = true;
    ui.expectBox(failure).run(
        [&] { deleted = dynamic_cast<DbfSteuer&>(ui.form()).deleteRecord(false); });
    EXPECT_FALSE(deleted);
    // The form must stay on the object that still exists and not move on to Berg.
    EXPECT_EQ(ui.app().nObjId, objnr);
    EXPECT_EQ(ui.text("wopla"), "Anger");
}

TEST_P(ObjektTest, ViewingOnlyBrowsesAndAMissingObjectIsNotReplacedByAnother)
{
    const int first = addObject("Anger", lukas);
    const int second = addObject("Berg", markus);
    start();
    openObject(first, 11);
    EXPECT_FALSE(ui.isEnabled("wopla") || ui.isEnabled("pfov") || ui.isEnabled("cmd_save"));
    ui.toolbar("cmd_next");
    // Browsing works although editing is off, and nObjId and the regional texts move along with
    // the row.
    EXPECT_EQ(ui.app().nObjId, second);
    EXPECT_EQ(ui.text("cTextE3"), "Wetterau");
    ui.toolbar("cmd_cancel");

    // No object has this number. The form opens empty and locked, and the delete button must not
    // reach either of the two existing objects.
    openObject(second + 1);
    EXPECT_EQ(ui.text("wopla"), "");
    EXPECT_FALSE(ui.isEnabled("wopla"));
    ui.expectBox("Datenzeiger BOF oder EOF").toolbar("cmd_delete");
    EXPECT_EQ(store->count(objekte), 2);
}

TEST_P(ObjektTest, AnIncompleteObjectIsLeftOnlyWithoutItsChanges)
{
    // The location is required but empty in the store already, so any attempt to leave with
    // changes meets the question.
    const int objnr = addObject("", lukas);
    start();
    openObject(objnr);
    ui.fill("strasse", "Am Anger 1");
    const char* question = "Ihre Angaben sind nicht vollständig, Änderungen verwerfen?";
    ui.expectBox(question, Answer::No).toolbar("cmd_cancel");
    EXPECT_EQ(ui.focusName(), "wopla");
    ui.expectBox(question, Answer::Yes).toolbar("cmd_cancel");
    EXPECT_EQ(ui.formName(), "");
    // With Yes the street is dropped too: a record that is incomplete is not saved in part.
    EXPECT_TRUE(object(objnr)[objekte.strasse].isEmpty());
}

TEST_P(ObjektTest, TheProjectListLearnsOfAChangedObject)
{
    const int objnr = addObject("Anger", lukas);
    store->insert(bgprojekte, {{bgprojekte.obj_id, objnr}});
    // The second of two projects is the current one, so a list that falls back to its first row
    // after rereading would be noticed.
    const int current = store->insert(bgprojekte, {{bgprojekte.obj_id, objnr}});
    start();
    Cursor* projects = nullptr;
    ui.run([&] {
        projects = &ui.app().reopenView(projektev);
        ui.app().nProjektId = current;
    });
    openObject(objnr);
    ui.fill("wopla", "Aue");
    // Saving while closing must refresh the open project view with the new location and leave it
    // on the current project.
    ui.expectBox("Änderungen speichern?", Answer::Yes).toolbar("cmd_cancel");
    EXPECT_EQ(projects->key(), current);
    EXPECT_EQ((*projects)[projektev.wopla], "Aue");
}

TEST_P(ObjektTest, TheMainWindowCreatesAnObjectInItsParishAndFindsIt)
{
    addObject("Anger", lukas);
    start();
    ui.open("projverw");
    // The parish comes from the selected node; the test does not choose it in the form.
    ui.clickNode("objtree", regionKey(RegionLevel::Kirchengemeinde, markus));
    ui.toolbar("cmd_new");
    // The main window opens the form from its timer.
    for (int tries = 0; tries < 100 && ui.formName() != "efrmobjekt"; ++tries)
        ui.wait(std::chrono::milliseconds(100));
    ui.choose("oa_id", "Kapelle");
    ui.choose("sb_id", "System");
    ui.fill("wopla", "Berg");
    ui.expectBox("Neuanlage speichern?", Answer::Yes).toolbar("cmd_cancel");
    // Finding the row by its parish also proves that the form took Markus from the tree.
    const int created = store->first(objekte, objekte.strue_id == markus).value().key();

    ui.press("F2");
    ui.fill("wopla", "be");
    ui.click("cmdOK");
    // Accepting the search moves the tree to the object, and nObjId with it.
    EXPECT_EQ(ui.control<MyTree>("objtree").cKey(), regionKey(RegionLevel::Objekt, created));
    EXPECT_EQ(ui.app().nObjId, created);
}

TEST_P(ObjektTest, ItStaysOnItsObjectUnderAWindowThatShowsAnother)
{
    addObject("Altstadt", lukas);
    const int shown = addObject("Neustadt", markus);
    start();
    openObject(shown);
    ui.turnTo("pgKataster");
    ui.open("projverw");
    // Moves the shared cursor to Altstadt while the object form lies underneath. The cadastre
    // entry added after returning must still belong to Neustadt.
    ui.run([&] { ui.app().workspace().find(objektev)->first(); });
    ui.toolbar("cmd_cancel");
    ui.toolbar("cmd_new");
    EXPECT_EQ(store->values(from(kataster), kataster.obj_id), std::vector{shown});
}

TEST_P(ObjektTest, ViewsThatCannotBeReadAreNamed)
{
    start();
    runSql(site.dataLocation(), "DROP TABLE kataster");
    runSql(site.dataLocation(), "DROP TABLE lib_spg");
    // The two broken views are named together in one message rather than one after the other.
    ui.expectBox("OpenError: katasterv,lib_spgv").open("objekt", {false, 1});
    EXPECT_EQ(ui.formName(), "");
    // After a failed opening the view must not remain in the workspace.
    EXPECT_FALSE(ui.app().workspace().find(katasterv));
}

} // namespace
} // namespace fondara

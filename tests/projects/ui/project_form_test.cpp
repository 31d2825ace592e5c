/*
 * Drives the project form and the section form through a scripted user interface and compares what
 * the user sees with what the store holds. A test plants its rows through store or sample, calls
 * startOnSample, opens a form and works its controls. The current keys in ui.app(), such as
 * nProjektId, link the steps: a key read right after opening identifies the record in later
 * checks.
 */
#include "projects/tables/category_links.h"
#include "projects/tables/participants.h"
#include "support/back_door.h"
#include "support/project_window_test.h"

namespace fondara {
namespace {

using namespace db;

class ProjectFormTest : public ProjectWindowTest
{};
ON_BOTH_ENGINES(ProjectFormTest);

TEST_P(ProjectFormTest, ANewProjectIsSavedOnlyWhenComplete)
{
    store->update(objekte, sample.objnr, {{objekte.fsb_id, 0}});
    startOnSample();
    // The list shows only what the new project will not be.
    ui.run([&] {
        Cursor& list = ui.app().openView(projektev);
        list.setFilter(bgprojekte.kat_id == 2);
        list.setScope(bgprojekte.kat_id == 2);
    });
    ui.open("projekt", {true, 1});
    // The key exists before anything is saved, so it is kept here and compared once the form has
    // closed.
    const int id = ui.app().nProjektId;
    ASSERT_NE(id, sample.projectId);
    EXPECT_EQ(ui.text("txtProjNr"), QString::number(id));
    EXPECT_EQ(ui.text("cbFaSB"), "System");
    EXPECT_FALSE(ui.isEnabled("Frmchkbox2"));
    EXPECT_FALSE(ui.isEnabled("cbObjekt"));

    // Mandatory fields are checked one at a time: the first refused save lands on cbKat, the next
    // on cbFiSB once cbKat is filled.
    ui.expectBox(incomplete).toolbar("cmd_save");
    EXPECT_EQ(ui.focusName(), "cbKat");
    ui.choose("cbKat", "Neubau");
    ui.expectBox(incomplete).toolbar("cmd_save");
    EXPECT_EQ(ui.focusName(), "cbFiSB");
    ui.choose("cbFiSB", "System");
    ui.expectBox("Neuanlage verwerfen?", Answer::No).toolbar("cmd_cancel");
    ui.fill("txtProjekt", "Anbau");
    save();
    EXPECT_EQ(ui.text("txtProjekt"), "Anbau");
    close();

    // The list's filter hides the new project, yet closing the form must leave it current.
    EXPECT_EQ(ui.app().nProjektId, id);
    EXPECT_EQ(stored(bgprojekte.titel, id), "Anbau");
    EXPECT_EQ(stored(bgprojekte.obj_id, id), sample.objnr);
    EXPECT_EQ(stored(bgprojekte.projektnr, id), QString::number(id));
    EXPECT_EQ(store->count(bgprojbtlg, bgprojbtlg.proj_id == id), 2);

    ui.open("projekt", {true, 1});
    ui.expectBox("Neuanlage verwerfen?", Answer::Yes).toolbar("cmd_cancel");
    EXPECT_EQ(ui.formName(), "");
    EXPECT_EQ(store->count(bgprojekte), 2);
}

TEST_P(ProjectFormTest, OpeningRecomputesUnlessTheCallerHas)
{
    const int plan = sample.addPlan(Planstatus::Genehmigt, {{sample.baufonds, 10'000_eur}});
    sample.book(sample.position(plan, sample.baufonds), Buchungsart::Auszahlung, 2'000_eur);
    // The stored gebucht now disagrees with the 2,000 booked. Opening with 2 takes it as it
    // stands, 10,000 - 10,500 = -500; opening with 11 recomputes, 10,000 - 2,000 = 8,000, and
    // locks the controls.
    store->update(bgprojekte, sample.projectId, {{bgprojekte.gebucht, 10'500_eur}});
    startOnSample();

    ui.open("projekt", {false, 2});
    EXPECT_EQ(ui.focusName(), "cbKat");
    EXPECT_EQ(ui.text("txtBetrag6"), "-500,00");
    close();

    ui.open("projekt", {false, 11});
    EXPECT_EQ(ui.text("txtBetrag6"), "8.000,00");
    for (const char* control :
         {"txtProjekt", "cbKat", "Frmog1", "Frmchkbox2", "edtInfo", "cbObjekt"})
        EXPECT_FALSE(ui.isEnabled(control)) << control;
}

TEST_P(ProjectFormTest, AnIncompleteProjectOffersToDiscardAndACopyHasNoTotals)
{
    startOnSample();
    ui.open("projekt", {false, 1});
    ui.toolbar("cmd_Copy");
    save();
    const int copy = ui.app().nProjektId;
    EXPECT_EQ(stored(bgprojekte.titel, copy), "Dachsanierung");
    EXPECT_EQ(stored(bgprojekte.sollkosten, copy), Money());
    close();

    // The copy is still the current project, so opening with false brings it up again. Without
    // sb_id it is incomplete, and cancelling offers only to discard: No goes to the empty field,
    // Yes drops the typed title.
    store->update(bgprojekte, copy, {{bgprojekte.sb_id, 0}});
    ui.open("projekt", {false, 1});
    ui.fill("txtProjekt", "Anders");
    ui.expectBox("Änderungen verwerfen?", Answer::No).toolbar("cmd_cancel");
    EXPECT_EQ(ui.focusName(), "cbFaSB");
    ui.expectBox("Änderungen verwerfen?", Answer::Yes).toolbar("cmd_cancel");
    EXPECT_EQ(ui.formName(), "");
    EXPECT_EQ(stored(bgprojekte.titel, copy), "Dachsanierung");
}

class SectionFormTest : public ProjectWindowTest
{
protected:
    // Sorted by lfdnr so that a test can compare the whole vector, which is empty for a section
    // without positions.
    std::vector<Money> plannedCosts(int section)
    {
        return store->values(
            from(bagewerke).where(bagewerke.ba_id == section).orderBy({bagewerke.lfdnr}),
            bagewerke.sollkosten);
    }
};
ON_BOTH_ENGINES(SectionFormTest);

TEST_P(SectionFormTest, WithoutCostPositionsBothCostsAreTypedAndReachTheProject)
{
    // An empty Predicate matches every row. A link could fill in cbDK, and the refused save below
    // would then not stop there.
    store->remove(vk_padlk, Predicate());
    startOnSample();
    ui.open("bgba", {true, 1});
    const int id = ui.app().nBaId;
    EXPECT_EQ(ui.text("txtBaNr"), "2");
    EXPECT_EQ(ui.text("txtBA"), "Dachsanierung");
    ui.choose("cbMNA", "Dach");
    ui.choose("cbMNA", "Heizung");
    EXPECT_EQ(ui.text("Frmog2"), "innen");
    ui.expectBox(incomplete).toolbar("cmd_save");
    EXPECT_EQ(ui.focusName(), "cbDK");
    ui.choose("cbDK", "Dringend");
    ui.fill("txtBetrag1", "5000");
    ui.fill("txtBetrag2", "700");
    save();
    // 10,000 from the sample's section plus the typed 5,000 make 15,000.
    EXPECT_EQ(stored(bgprojekte.sollkosten, sample.projectId), 15'000_eur);
    EXPECT_EQ(stored(bgprojekte.istkosten, sample.projectId), 700_eur);
    EXPECT_EQ(store->count(bgprojbtlg, bgprojbtlg.ba_id == id), 2);
    EXPECT_TRUE(plannedCosts(id).empty());

    // The planted 1 shows whether the totals are written again: it must survive a save that
    // changes only txtHhjstart.
    store->update(bgprojekte, sample.projectId, {{bgprojekte.istkosten, 1_eur}});
    ui.fill("txtHhjstart", "2027");
    save();
    EXPECT_EQ(stored(bgprojekte.istkosten, sample.projectId), 1_eur) << "no cost has changed";

    ui.toolbar("cmd_new");
    ui.expectBox("Änderungen verwerfen?", Answer::Yes).toolbar("cmd_cancel");
    EXPECT_EQ(store->count(bgabschnitte), 2);
    EXPECT_EQ(ui.app().nBaId, id);

    ui.open("bgba", {false, 1});
    ui.expectBox("Löschen?", Answer::Yes).toolbar("cmd_delete");
    EXPECT_EQ(stored(bgprojekte.sollkosten, sample.projectId), 10'000_eur);
}

TEST_P(SectionFormTest, ANewSectionWithoutCostsCountsInItsProject)
{
    startOnSample();
    ui.open("bgba", {true, 1});
    ui.choose("cbMNA", "Dach");
    ui.choose("cbDK", "Dringend");
    save();
    // The count has to follow even though no amount changed; updating the project only on a change
    // of cost would miss this section.
    EXPECT_EQ(stored(bgprojekte.anzba, sample.projectId), 2);
    EXPECT_EQ(stored(bgprojekte.sollkosten, sample.projectId), 10'000_eur);
}

TEST_P(SectionFormTest, ATypedPlannedCostBecomesADefaultPositionThatMustBeChecked)
{
    sample.recordCosts(true);
    // With default_ false throughout lib_gew, the position made from the typed amount has no
    // cbGewerk, so its form cannot be left until one is chosen.
    store->update(lib_gew, Predicate(), {{lib_gew.default_, false}});
    startOnSample();
    ui.open("bgba", {true, 1});
    const int id = ui.app().nBaId;
    ui.choose("cbMNA", "Dach");
    ui.choose("cbDK", "Dringend");
    EXPECT_FALSE(ui.isEnabled("txtBetrag2"));
    ui.fill("txtBetrag1", "50000");
    ui.expectBox("AutoKstPos-Check!").toolbar("cmd_save");

    ASSERT_EQ(ui.formName(), "efrmbakst");
    EXPECT_EQ(ui.focusName(), "cbGewerk");
    EXPECT_EQ(ui.text("tbtitel"), "Dachsanierung");
    ui.expectBox(incomplete).toolbar("cmd_cancel");
    ui.choose("cbGewerk", "300 Baukonstruktionen");
    ui.expectBox("Änderungen speichern?", Answer::Yes).toolbar("cmd_cancel");

    save();
    EXPECT_EQ(ui.formName(), "efrmbgba");
    EXPECT_EQ(plannedCosts(id), std::vector{50'000_eur});
    EXPECT_EQ(stored(bgprojekte.sollkosten, sample.projectId), 60'000_eur);
}

TEST_P(SectionFormTest, OpeningBringsPlannedCostAndPositionsInStep)
{
    // One opening of the section: the stored phase and amounts, then the text and state expected
    // of txtBetrag1 and the sum of the positions the form adds. Rows that leave out isTyped get
    // false.
    struct Case
    {
        int phase;
        Money planned, main, followUp;
        const char* shown;
        Money added;
        bool isTyped = false;
    };
    // Row by row: positions of 45,000 exceed the planned 40,000 and raise it; 30,000 + 10,000
    // match; in phase 1 the gap is left alone; a planned cost of zero stays zero and can be typed;
    // 40,000 - 30,000 - 4,000 leaves 6,000 for a new position. That row must stay last, since it
    // adds a position and leaves the form open.
    const Case cases[] = {
        {0, 40'000_eur, 45'000_eur, {}, "45.000,00", {}},
        {0, 40'000_eur, 30'000_eur, 10'000_eur, "40.000,00", {}},
        {1, 40'000_eur, 30'000_eur, {}, "40.000,00", {}},
        {0, {}, 30'000_eur, {}, "0,00", {}, true},
        {0, 40'000_eur, 30'000_eur, 4'000_eur, "40.000,00", 6'000_eur},
    };
    sample.recordCosts(true);
    const int main = sample.addCostPosition({});
    const int followUp = sample.addCostPosition({}, {}, 1);
    startOnSample();
    for (const Case& c : cases) {
        // The index comes from pointer arithmetic, so c has to remain a reference into cases.
        SCOPED_TRACE(&c - cases);
        store->update(bagewerke, main, {{bagewerke.sollkosten, c.main}});
        store->update(bagewerke, followUp, {{bagewerke.sollkosten, c.followUp}});
        store->update(bgabschnitte, sample.sectionId,
                      {{bgabschnitte.fiphase, c.phase}, {bgabschnitte.sollkosten, c.planned}});
        ui.open("bgba", {false, 1});
        EXPECT_EQ(ui.text("txtBetrag1"), c.shown);
        EXPECT_EQ(ui.isEnabled("txtBetrag1"), c.isTyped);
        // followUp is the last position planted, so a higher lfdnr can only come from the form.
        EXPECT_EQ(store->value(from(bagewerke).where(bagewerke.lfdnr > followUp),
                               sum(bagewerke.sollkosten)),
                  c.added);
        if (c.added.isZero())
            close();
    }
    // Saving leads to the 6,000 position added in the last row. Its cbGewerk is already set,
    // because this test leaves the defaults in lib_gew alone.
    ui.expectBox("AutoKstPos-Check!").toolbar("cmd_save");
    EXPECT_EQ(ui.text("txtBetrag1"), "6.000,00");
    EXPECT_EQ(ui.text("cbGewerk"), "000 Gesamtkosten");
}

TEST_P(SectionFormTest, LinksOfACategoryGiveNewSectionsTheirUrgency)
{
    store->remove(vk_padlk, Predicate());
    // This link belongs to a category other than Sanierung, so it must outlive everything done to
    // Sanierung; the last check finds it alone.
    store->insert(vk_padlk, {{vk_padlk.kategorie, 1}, {vk_padlk.dringlichkeit, 1}});
    startOnSample();
    ui.open("bgba", {false, 1});
    ui.click("Cbbase1");
    EXPECT_EQ(ui.text("cbKat"), "Sanierung");
    ui.click("cmdAlleSetzen");
    ui.choose("cbKat", "Bauunterhaltung");
    ui.choose("cbKat", "Sanierung");
    ui.click("cmdSpeichern");
    EXPECT_EQ(store->count(vk_padlk), 1) << "marks that were not saved are gone";

    ui.clickCell("grdselektion", 1);
    ui.click("cmdSpeichern");
    // Saving twice must not insert the link again: one planted and one marked make 2.
    ui.click("cmdSpeichern");
    EXPECT_EQ(store->count(vk_padlk), 2);
    close();
    ui.toolbar("cmd_new");
    EXPECT_EQ(ui.text("cbDK"), "Dringend");

    ui.click("Cbbase1");
    ui.click("cmdAlleLoeschen");
    ui.click("cmdSpeichern");
    EXPECT_EQ(store->values(from(vk_padlk), vk_padlk.kategorie), std::vector{1});
}

TEST_P(SectionFormTest, TheLinkFormWithoutItsLinksSaysSoAndChangesNothing)
{
    startOnSample();
    ui.open("bgba", {false, 1});
    // The table is renamed behind the running program once the section form is open, and must get
    // its name back before count can read it.
    runSql(store->location(), "alter table vk_padlk rename to lost");
    const QString missing = "Zieltabelle ist nicht geöffnet!";
    ui.expectBox(missing).click("Cbbase1");
    ui.click("cmdAlleSetzen");
    ui.expectBox(missing).click("cmdSpeichern");
    runSql(store->location(), "alter table lost rename to vk_padlk");
    EXPECT_EQ(store->count(vk_padlk), 0);
}

TEST_P(SectionFormTest, ViewsThatCannotBeOpenedAreNamed)
{
    startOnSample();
    runSql(store->location(), "alter table lib_dlk rename to lost");
    // vbgbma is closed so that the form has to open it again; the message then lists both
    // failures, separated by a comma, and no form appears.
    ui.run([&] { ui.app().workspace().close(vbgbma); });
    ui.expectBox("OpenError: lib_dlkv,vbgbma").open("bgba", {false, 1});
    EXPECT_EQ(ui.formName(), "");
}

} // namespace
} // namespace fondara

/*
 * Tests the editor of the regional structure, which works either on the live links or on the
 * planned ones, as lRsPlanung says when the form opens. The fixture puts one object into the
 * parish Lukas and opens the editor in either mode; a Colleague plays a second workstation on the
 * same installation to show who may work at the same time. Planned links are the columns with a
 * "p" before "_id", such as e3p_id beside e3_id. The tests set these apart in the store before the
 * start and then watch colours, lists, transfers and the tree that is rebuilt on closing.
 */
#include "framework/grid/grid.h"
#include "objects_test.h"
#include "shell/logic/regional_tree.h"
#include "shell/logic/start_check.h"
#include "shell/logic/users.h"
#include "shell/tables/protocols.h"
#include "shell/tables/users.h"
#include "shell/tables/workstations.h"
#include "support/pdf_text.h"

namespace fondara {
namespace {

using namespace db;

/// A second workstation, without windows.
struct Colleague : App, Dialogs
{
    // Signs on to the installation in the given folder as another workstation and records in runs
    // whether the start check let it in. The dialogs are set before the check, so that its
    // messages are answered here with Ok instead of waiting for a user.
    explicit Colleague(const QString& home)
    {
        programFolder = QDir(home).absolutePath() + '/';
        cNetUser = "AP2";
        setDialogs(this);
        runs = startCheck(*this, {[] {}, [] { return false; },
                                  [this] { return initSysUser(*this, systemUserId); }})
               == StartResult::Running;
    }
    Answer messageBox(const QString&, int, const QString&) override { return Answer::Ok; }
    QString activeCaption() const override { return {}; }
    void notice(const QString&) override {}
    void waitForKey(const QString&) override {}
    void progress(const QString&) override {}

    bool runs = false;
};

class MakeStruTest : public ObjectsTest
{
protected:
    // The mode must be set before the form opens, and both happen in one run on the application's
    // side.
    void openEditor(bool isPlan)
    {
        ui.run([this, isPlan] {
            ui.app().lRsPlanung = isPlan;
            ui.desk().doForm("makestru");
        });
    }
    void transfer() { ui.expectBox("RS-Planung übertragen?", Answer::Yes).toolbar("cmd_export"); }
    // The temporary colleague is gone when the function returns, so the probe leaves no second
    // workstation behind that would block later steps.
    bool othersCanStart() const { return Colleague(site.home()).runs; }
    // Reads the live link, not the planned one.
    int deaneryOf(int parish) const { return store->find(ebene4, parish).value()[ebene4.e3_id]; }

    // Initialised after the members of the base class, so lukas is already a valid key here.
    const int kirche = addObject("Anger", lukas);
};
ON_SQLITE(MakeStruTest);

// The editor is opened and closed over an object form. The street saved afterwards must land in
// the object shown before, not in "Abtei", to which a moved cursor could point.
TEST_P(MakeStruTest, TheFormThatItWasOpenedOverKeepsItsRow)
{
    addObject("Abtei", lukas);
    start();
    ui.run([this] { ui.app().nObjId = kirche; });
    ui.open("objekt", {false, 1});
    openEditor(false);
    ui.toolbar("cmd_cancel");

    ui.fill("strasse", "Am Anger 1");
    ui.toolbar("cmd_save");
    EXPECT_EQ(store->find(objekte, kirche).value()[objekte.strasse], "Am Anger 1");
}

using MakeStruAccessTest = MakeStruTest;
// The alias gives this test a suite of its own, so that it runs on both engines while the other
// tests of the editor run on SQLite.
ON_BOTH_ENGINES(MakeStruAccessTest);

TEST_P(MakeStruAccessTest, OnlyTheLiveStructureAndATransferNeedTheWorkstationAlone)
{
    start();
    openEditor(false);
    EXPECT_FALSE(othersCanStart());
    // In live mode the transfer button does nothing: no question is expected.
    ui.toolbar("cmd_export");
    ui.toolbar("cmd_cancel");

    openEditor(true);
    {
        // The colleague stays signed on until the end of the block. Meanwhile the plan can be
        // opened but not transferred, and the live structure cannot be opened at all.
        const Colleague colleague(site.home());
        EXPECT_TRUE(colleague.runs);
        ui.expectBox("Planung kann nicht übertragen werden, AP!").toolbar("cmd_export");
        ui.toolbar("cmd_cancel");
        ui.expectBox("Struktur ist nur bearbeitbar, wenn nur ein Arbeitsplatz angemeldet ist!");
        openEditor(false);
        EXPECT_EQ(ui.formName(), "");
    }
    openEditor(true);
    transfer();
    // A transfer from the plan claims the installation too, and the claim lasts until the editor
    // is closed.
    EXPECT_TRUE(store->any(applstart, applstart.aktstru));
    ui.toolbar("cmd_cancel");
    EXPECT_TRUE(othersCanStart());
}

// Dropping one table breaks two views, and both are named in one message. The failed opening must
// not leave aktstru set, or the other workstations would stay locked out.
TEST_P(MakeStruTest, ViewsThatCannotBeReadAreNamedByTheirAliasesInEitherMode)
{
    start();
    runSql(site.dataLocation(), "DROP TABLE lib_bula");
    for (const bool isPlan : {false, true}) {
        ui.expectBox("OpenError: lib_bulav,objstruv");
        openEditor(isPlan);
        EXPECT_EQ(ui.formName(), "");
        EXPECT_FALSE(store->any(applstart, applstart.aktstru));
    }
}

TEST_P(MakeStruTest, OptionsFilterByTheLevelsLinkAndDropWhatIsUnsaved)
{
    addParish("Paulus", 0);
    start();
    openEditor(false);
    EXPECT_EQ(ui.form().vkid_adressen, 0);
    ui.choose("Frmog", "Liste nicht verknüpfter Dekanate");
    // Both deaneries of the fixture are linked to a provostship, so the list of unlinked ones is
    // empty.
    EXPECT_EQ(ui.cells("grdeb3", "Dekanat"), QStringList());

    ui.choose("cbEbene", "KG's mit Dekanaten");
    EXPECT_EQ(std::pair(ui.form().irepid, ui.form().vkid_adressen), std::pair(151, 3));
    // This choice for Lukas is never saved. Were it kept, Lukas would appear beside Markus once
    // the list is narrowed to Wetterau.
    ui.chooseInCell("grdeb4", 0, "Dekanat", "Wetterau");
    ui.choose("Frmog", "alle KG's zu selektiertem Dekanat");
    // No deanery is selected yet, which matches the link 0 of Paulus.
    EXPECT_EQ(ui.cells("grdeb4", "Kirchengemeinde"), QStringList{"Paulus"});
    ui.choose("cbEb", "Wetterau");
    EXPECT_EQ(ui.cells("grdeb4", "Kirchengemeinde"), QStringList{"Markus"});

    for (const char* inert : {"cmd_new", "cmd_Copy", "cmd_delete", "cmd_import"})
        ui.toolbar(inert);
    // The list is narrowed to Wetterau, so row 0 is Markus now; closing with cmd_cancel drops this
    // choice as well.
    ui.chooseInCell("grdeb4", 0, "Dekanat", "Alsfeld");
    ui.toolbar("cmd_cancel");
    EXPECT_EQ(std::pair(deaneryOf(lukas), deaneryOf(markus)), std::pair(alsfeld, wetterau));
    // Lukas, Markus and Paulus: neither cmd_new, cmd_Copy nor cmd_delete changed the number of
    // parishes.
    EXPECT_EQ(store->count(ebene4), 3);
}

TEST_P(MakeStruTest, APlannedLinkThatDiffersFromTheLiveOneIsRed)
{
    const QColor red(255, 0, 0);
    // Lukas is planned for Wetterau but still belongs to Alsfeld, while both links of Markus
    // agree.
    store->update(ebene4, lukas, {{ebene4.e3p_id, wetterau}});
    start();
    for (const bool isPlan : {true, false}) {
        openEditor(isPlan);
        ui.choose("cbEbene", "KG's mit Dekanaten");
        const int planned = ui.rowOf("grdeb4", "Kirchengemeinde", "Lukas");
        const int markusRow = ui.rowOf("grdeb4", "Kirchengemeinde", "Markus");
        // Comparing with isPlan covers both modes in one line: red in the plan, not red in the
        // live structure.
        EXPECT_EQ(ui.cellColour("grdeb4", planned, "Dekanat") == red, isPlan);
        EXPECT_NE(ui.cellColour("grdeb4", markusRow, "Dekanat"), red);
        // An unsaved choice is judged as it stands.
        ui.chooseInCell("grdeb4", markusRow, "Dekanat", "Alsfeld");
        EXPECT_EQ(ui.cellColour("grdeb4", markusRow, "Dekanat") == red, isPlan);
        ui.toolbar("cmd_cancel");
    }
}

/// A list printed from the planned structure shows the planned links and says so on its page, so
/// that it is never taken for the live one.
TEST_P(MakeStruTest, AListOfThePlannedStructureSaysSo)
{
    store->update(ebene4, lukas, {{ebene4.e3p_id, wetterau}});
    start();
    for (const bool isPlan : {true, false}) {
        SCOPED_TRACE(isPlan);
        openEditor(isPlan);
        ui.choose("cbEbene", "KG's mit Dekanaten");
        ui.toolbar("cmd_print");
        ASSERT_EQ(ui.formName(), "sysreports");
        ui.click("Option3");
        // Each mode prints to its own file, so the second pass cannot read the page of the first.
        const QString pdf = folder() + QString("/structure-%1.pdf").arg(isPlan);
        ui.expectPrinter(pdf).click("cmdAusfuehren");
        ui.press("Esc");
        const QString page = pdfText(pdf).simplified();
        EXPECT_EQ(page.contains("Geplante Struktur"), isPlan) << qPrintable(page);
        EXPECT_EQ(page.contains("Aktuelle Struktur"), !isPlan) << qPrintable(page);
        // The text was simplified to single blanks, so parish and deanery stand side by side. The
        // live list pairs Lukas with Alsfeld instead.
        EXPECT_EQ(page.contains("Lukas Wetterau"), isPlan) << qPrintable(page);
        // The mark for the printed structure must not outlast the printing.
        EXPECT_FALSE(ui.app().pcStruktur);
        ui.toolbar("cmd_cancel");
    }
}

TEST_P(MakeStruTest, EditOpensTheRowsRecordAndShowsItsChanges)
{
    const int second = addObject("Berg", markus);
    start();
    openEditor(true);
    ui.doubleClickCell("grdeb3", 1, "Dekanat");
    // The library opens on the record that was double-clicked, so the row is taken from the grid's
    // position and not assumed.
    ui.fillCell("libgrid", ui.control<Grid>("libgrid").rows().position(), "Bezeichnung", "Aar");
    ui.expectBox("Änderungen speichern?", Answer::Yes).toolbar("cmd_cancel");
    EXPECT_EQ(ui.cells("grdeb3", "Dekanat"), (QStringList{"Aar", "Alsfeld"}));
    // Renamed to "Aar", Wetterau moves from row 1 to row 0, and the selection follows its key
    // rather than its row number.
    EXPECT_EQ(ui.control<Grid>("grdeb3").rows().key(), wetterau);

    ui.choose("cbEbene", "Objekte/Bundesland");
    // The state cannot be chosen in the grid itself; it is changed in the object's own form, which
    // the double click opens.
    EXPECT_THROW(ui.chooseInCell("grdobjektev", 0, "Bundesland", "Hessen"), std::exception);
    ui.doubleClickCell("grdobjektev", 1, "Obj.-Nr.");
    ui.choose("bula2_id", "Hessen");
    ui.expectBox("Änderungen speichern?", Answer::Yes).toolbar("cmd_cancel");
    EXPECT_EQ(ui.cells("grdobjektev", "Bundesland"), (QStringList{"", "Hessen"}));
    EXPECT_EQ(ui.control<Grid>("grdobjektev").rows().key(), second);
}

TEST_P(MakeStruTest, AFailedSaveTransferOrImportIsReportedAndChangesNothing)
{
    store->update(ebene4, lukas, {{ebene4.e3p_id, wetterau}});
    // The planned clerk now differs from the live one, which is 1, so transfer and import both
    // have an object to update and run into the broken statement.
    store->update(objekte, kirche, {{objekte.sbp_id, 0}});
    start();
    openEditor(true);
    breakStore("UPDATE ON objekte");
    ui.expectBox("RS-Planung übertragen?", Answer::Yes).expectBox(failure).toolbar("cmd_export");
    ui.expectBox("RS in Planung übernehmen?", Answer::Yes).expectBox(failure).toolbar("cmd_import");
    // The deanery links are in another table that is not broken, yet they must stay apart: a
    // failure undoes the whole transfer, not just the part that failed.
    EXPECT_TRUE(store->any(ebene4, ebene4.e3_id == alsfeld && ebene4.e3p_id == wetterau));
    EXPECT_TRUE(ui.takeNotices().filter("Übertragung beendet").isEmpty());

    ui.choose("cbEbene", "Objekte mit Kirchengemeinden");
    ui.chooseInCell("grdobjektev", 0, "Kirchengemeinde", "Markus");
    ui.expectBox(failure).toolbar("cmd_save");
    // After a failed save the input stays in the grid, so the user need not enter it again.
    EXPECT_EQ(ui.cell("grdobjektev", 0, "Kirchengemeinde"), "Markus");
}

TEST_P(MakeStruTest, ATransferOrAnImportFirstListsAllAndDropsWhatIsUnsaved)
{
    start();
    openEditor(true);
    ui.choose("cbEbene", "KG's mit Dekanaten");
    for (const auto& [action, question] : {std::pair{"cmd_export", "RS-Planung übertragen?"},
                                           {"cmd_import", "RS in Planung übernehmen?"}}) {
        // The filter is set anew in each pass, because the action before it has switched the list
        // back to all parishes.
        ui.choose("Frmog", "alle KG's zu selektiertem Dekanat");
        ui.choose("cbEb", "Alsfeld");
        ui.chooseInCell("grdeb4", 0, "Dekanat", "Wetterau");
        ui.expectBox(question, Answer::Yes);
        // Only the import ends with a wait window, which stays until a key.
        if (action == std::string_view("cmd_import"))
            ui.expectBox("Übertragung beendet. Weiter mit bel. Taste...");
        ui.toolbar(action);
        EXPECT_EQ(ui.cells("grdeb4", "Kirchengemeinde"), (QStringList{"Lukas", "Markus"}));
        // Had the unsaved Wetterau been saved first, the plan would differ here after the import
        // question or the live link after the transfer.
        EXPECT_TRUE(store->any(ebene4, ebene4.lfdnr == lukas && ebene4.e3_id == alsfeld
                                           && ebene4.e3p_id == alsfeld));
    }
}

TEST_P(MakeStruTest, TheTreeIsRebuiltWhenTheLiveStructureMayHaveChanged)
{
    // Counts the rebuilds by the entries they leave in the protocol.
    const auto rebuilds = [&] {
        return store->count(applprot, applprot.meldung == "Aktualisierung Regionalstruktur");
    };
    start();
    // Taken after the start, so that entries written by then do not count.
    const int before = rebuilds();
    openEditor(true);
    transfer(); // plan and live structure agree
    ui.toolbar("cmd_cancel");
    EXPECT_EQ(rebuilds(), before);
    // Opening and closing the live structure is enough for a rebuild, even without an edit.
    openEditor(false);
    ui.toolbar("cmd_cancel");
    EXPECT_EQ(rebuilds(), before + 1);
}

TEST_P(MakeStruTest, TheTreeIsBuiltFromTheLiveLinksAfterATransfer)
{
    // Both planned links of Lukas differ from the live ones, the second by having no cash office
    // at all, so the transfer must also carry over a 0.
    store->update(ebene4, lukas, {{ebene4.e3p_id, wetterau}, {ebene4.kassep_id, 0}});
    start();
    openEditor(true);
    transfer();
    EXPECT_TRUE(store->any(ebene4, ebene4.e3_id == wetterau && ebene4.kasse_id == 0));
    ui.choose("cbEbene", "Objekte mit Kirchengemeinden");
    // Planned after the transfer, so the live link of the object stays at Lukas. A tree built from
    // the plan would put it under Markus.
    ui.chooseInCell("grdobjektev", 0, "Kirchengemeinde", "Markus");
    ui.toolbar("cmd_save");
    ui.toolbar("cmd_cancel");

    // Looks up the node in the local store and turns the key of its parent back into a plain id,
    // to be compared with the ids of the fixture.
    const auto parentOf = [&](RegionLevel level, int id) {
        Store& local = ui.app().workspace().store(Place::Local);
        return idOfKey(
            local.value(from(objtree).where(objtree.key == regionKey(level, id)), objtree.parent));
    };
    EXPECT_EQ(parentOf(RegionLevel::Kirchengemeinde, lukas), wetterau);
    EXPECT_EQ(parentOf(RegionLevel::Objekt, kirche), lukas);
}

} // namespace
} // namespace fondara

/*
 * Takes the program through whole sessions, from the launch over the log-in form to its end,
 * including the ways in which a start or a log-in fails. launch() stops at the log-in form,
 * whereas tests that call start() begin logged on. Expected boxes are queued first, and the call
 * chained to them performs the step that raises them. Results are checked both on the screen and
 * in the tables, where approtokoll tells whether somebody is logged on.
 */
#include "base/clock.h"
#include "shell/logic/password.h"
#include "shell/logic/users.h"
#include "shell/tables/protocols.h"
#include "shell/tables/texts.h"
#include "shell/tables/users.h"
#include "shell/tables/workstations.h"
#include "support/window_test.h"

namespace fondara {
namespace {

using namespace db;

class Session : public WindowTest
{
protected:
    void launch() { launchWorkstation(ui, {.home = site.home()}); }

    // Chooses no user, so the log-in is for whoever the form has selected at that moment.
    void logIn(const QString& password)
    {
        ui.fill("txtPassword", password);
        ui.press("Return");
    }

    // Opens the program store anew instead of asking the running program, so it also works after
    // the program has ended. A single row with angemldt set is enough, whichever workstation it
    // belongs to.
    bool isLoggedOn() { return site.openProgram()->any(approtokoll, approtokoll.angemldt); }
};
ON_BOTH_ENGINES(Session);

TEST_P(Session, LeadsFromTheLogInToACleanEnd)
{
    launch();
    EXPECT_EQ(ui.desk().windowTitle(), "Programmanmeldung      Arbeitsplatz Nr. 1");
    EXPECT_EQ(ui.text("txtUserLevel"), "Systemverwaltung");
    ui.fill("txtPassword", "falsch");
    ui.expectBox("Falsches Passwort").press("Return");
    // After a wrong password the field is emptied and keeps the focus, so the next attempt can be
    // typed at once.
    EXPECT_EQ(ui.focusName(), "txtPassword");
    EXPECT_EQ(ui.text("txtPassword"), "");
    logIn("GEHEIM");
    EXPECT_EQ(ui.desk().windowTitle(), "Fondara      Arbeitsplatz Nr. 1");
    EXPECT_TRUE(isLoggedOn());

    const auto closeBox = [&] { ui.desk().close(); };
    ui.menu({"Hilfe", "Info..."});
    EXPECT_EQ(ui.text("lblApNr"), "Abeitsplatz Nr. 1");
    EXPECT_EQ(ui.text("lblUser"), "angemeldet: System");
    EXPECT_EQ(ui.text("lblUserCorp"), "Bauabteilung") << "the client stands for the organisation";
    // While a window is open, closing is refused without the question whether to end. The question
    // comes only after cmdOK has closed the window, and No leaves the program running.
    ui.expectBox("Fenster schließen, dann Ende!").act(closeBox);
    ui.click("cmdOK");
    ui.expectBox("Programmende?", Answer::No).act(closeBox);
    ui.expectBox("Programmende?", Answer::Yes).act(closeBox);

    EXPECT_FALSE(ui.isRunning());
    EXPECT_FALSE(isLoggedOn());
    EXPECT_EQ(store->count(sysusers), 1);
    // Neither the wrong password nor the refused attempts to close leave an entry in the log.
    EXPECT_EQ(store->values(from(applprot).orderBy({applprot.lfdnr}), applprot.meldung),
              std::vector<QString>({"Datenreorganisation", "Aktualisierung Regionalstruktur",
                                    "Anmeldung", "Abmeldung"}));
}

TEST_P(Session, NobodyRenamesACaptionBeforeLoggingIn)
{
    launch();
    ui.rightClick("cmdCancel");
    // The log-in picture is still in front, so the right click has opened no form for the caption.
    EXPECT_EQ(ui.formName(), "loginpicture");
}

TEST_P(Session, ABlockedLastUserIsNotOfferedAndCancellingEndsSilently)
{
    addUser("Meier", {});
    // Row 1 is the user System, whom the form would otherwise preselect.
    store->update(sysuser, 1, {{sysuser.gesperrt, true}});
    launch();
    EXPECT_EQ(ui.text("cboName"), "");
    // A blocked user is missing from the list altogether, not merely left unselected.
    EXPECT_THROW(ui.choose("cboName", "System"), std::exception);
    ui.press("Escape");
    EXPECT_FALSE(ui.isRunning());
}

TEST_P(Session, AUserRemovedMeanwhileFailsTheStartAndSaysSo)
{
    addUser("Meier", {});
    launch();
    ui.choose("cboName", "Meier");
    // The removal has to come after the choice: the form still holds the name, and only the log-in
    // finds that the user is gone.
    store->remove(sysuser, sysuser.name == "Meier");
    ui.fill("txtPassword", site.password);
    // One Return raises both boxes, in this order.
    ui.expectBox("keine Initialisierung durchgeführt")
        .expectBox("Fehlerhafte Programminitialisierung, Programm wird abgebrochen!")
        .press("Return");
    EXPECT_FALSE(ui.isRunning());
    EXPECT_FALSE(isLoggedOn());
}

TEST_P(Session, AnExpiredPasswordIsRenewedOnlyByOneWhoKnowsIt)
{
    // A password whose last day is today already counts as expired.
    store->update(sysuser, 1, {{sysuser.pwende, Clock::today()}});
    launch();
    ui.fill("txtPassword", site.password);
    ui.expectBox("Ihr Passwort muss erneuert werden!").press("Return");
    ASSERT_EQ(ui.formName(), "chngpswd");

    ui.fill("txtOldPassword", "gehei");
    // The new password stays locked until the old one is complete and correct; "gehei" lacks a
    // letter.
    EXPECT_FALSE(ui.isEnabled("txtNewPassword"));
    ui.expectBox("kein gültiges Kennwort", Answer::Yes).click("cmdOK");
    ui.fill("txtOldPassword", site.password);
    // The old password is right now, but the new one is still empty, and that is reported before
    // the confirmation is looked at.
    ui.expectBox("neues Kennwort").click("cmdOK");
    ui.fill("txtNewPassword", "neu");
    ui.fill("txtConfirm", "anders");
    ui.expectBox("Bestätigung").click("cmdOK");
    // Names no field, so this works only if the refusal has put the focus into the confirmation
    // and typing replaces "anders".
    ui.type("neu");
    ui.click("cmdOK");

    EXPECT_EQ(ui.formName(), "");
    EXPECT_TRUE(checkPassword(*store, 1, "neu"));
    // A renewal counts 180 days from today, not from the old date.
    EXPECT_EQ((*store->find(sysuser, 1))[sysuser.pwende], Clock::today().addDays(180));
}

TEST_P(Session, WrongPasswordsAreNeverCountedAndAnExpiredOneMayBeKept)
{
    store->update(sysuser, 1, {{sysuser.pwende, Clock::today().addDays(-1)}});
    launch();
    // Six failures in a row neither block the user nor end the program.
    for (int attempt = 0; attempt < 6; ++attempt) {
        ui.fill("txtPassword", "falsch");
        ui.expectBox("Falsches Passwort").press("Return");
    }
    ui.fill("txtPassword", site.password);
    ui.expectBox("Ihr Passwort muss erneuert werden!").press("Return");
    ASSERT_EQ(ui.formName(), "chngpswd");
    // Cancelling the renewal still completes the log-in with the old password.
    ui.click("cmdCancel");

    EXPECT_EQ(ui.formName(), "");
    EXPECT_TRUE(isLoggedOn());
    EXPECT_TRUE(checkPassword(*store, 1, site.password));
    // The date stays at yesterday, so keeping the password does not prolong it.
    EXPECT_EQ((*store->find(sysuser, 1))[sysuser.pwende], Clock::today().addDays(-1));
}

TEST_P(Session, ALongPasswordIsCutToEightWhereverItIsTyped)
{
    start();
    ui.menu({"Extras", "Kennwort ändern"});
    ui.fill("txtOldPassword", site.password);
    ui.fill("txtNewPassword", "Kirchturm1");
    ui.fill("txtConfirm", "Kirchturm1");
    ui.click("cmdOK");
    // Of the ten characters the first eight count, without regard to case: "Kirchturm1" becomes
    // "kirchtur".
    EXPECT_TRUE(checkPassword(*store, 1, "kirchtur"));

    ui.menu({"Extras", "Anmelden"});
    // The log-in must cut in the same way, or the ten characters typed here would not match the
    // eight that were stored.
    logIn("Kirchturm1");
    EXPECT_EQ(ui.formName(), "");
    EXPECT_TRUE(isLoggedOn());
}

TEST_P(Session, APlainPasswordTakenOverIsHashedAtTheFirstLogIn)
{
    // The stored text is padded with blanks to eight characters, and "alt" still has to match it
    // in spite of blanks and case.
    store->update(sysuser, 1, {{sysuser.pw, "Alt     "}});
    launch();
    logIn("alt");
    EXPECT_TRUE(isLoggedOn());
    EXPECT_TRUE(password::isHash((*store->find(sysuser, 1))[sysuser.pw]));
    ui.expectBox("Programmende?", Answer::Yes).act([&] { ui.desk().close(); });
    EXPECT_TRUE(checkPassword(*store, 1, "ALT"));
    // Ending the program and checking again must not put the plain text back.
    EXPECT_TRUE(password::isHash((*store->find(sysuser, 1))[sysuser.pw]));
}

TEST_P(Session, AnotherUserGetsHerRightsAndHerLanguage)
{
    addUser("Meier", {Right::Options});
    // Language 2 takes its texts from the columns caption_e and msg_e.
    store->update(sysuser, sysuser.name == "Meier", {{sysuser.sprach_id, 2}});
    store->insert(captions, {{captions.caption_o, "Systempfade"}, {captions.caption_e, "Paths"}});
    store->insert(messages, {{messages.msg_k, "Programmende?"}, {messages.msg_e, "Quit?"}});
    // The status text of the options is a message, not a caption.
    store->insert(messages,
                  {{messages.msg_k, "Systemeinstellungen"}, {messages.msg_e, "Settings"}});
    store->insert(captions,
                  {{captions.caption_o, "Systemeinstellungen"}, {captions.caption_e, "Wrong"}});
    start();
    EXPECT_TRUE(ui.isMenuEnabled({"Extras", "Optionen"}));

    ui.menu({"Extras", "Anmelden"});
    // Choosing the command ends the old session at once, before anybody new has logged on.
    EXPECT_FALSE(isLoggedOn());
    for (const char* entry : {"posteingang", "wvliste", "archivdaten", "ktoview"})
        EXPECT_FALSE(ui.isEnabled(entry)) << entry << " while nobody is logged on";
    ui.choose("cboName", "Meier");
    logIn(site.password);
    EXPECT_FALSE(ui.isMenuEnabled({"Extras", "Optionen"}));
    EXPECT_TRUE(ui.isMenuEnabled({"Extras", "Paths"}));
    EXPECT_EQ(ui.desk().commands()["optionen"].statusTip(), "Settings");
    ui.expectBox("Quit?", Answer::No).act([&] { ui.desk().close(); });

    ui.press("Alt+M");
    // Since the previous user is already logged off, cancelling leaves no session to return to and
    // ends the program.
    ui.click("cmdCancel");
    EXPECT_FALSE(ui.isRunning());
    EXPECT_FALSE(isLoggedOn());
}

TEST_P(Session, AFaultIsRetriedIgnoredOrEndsTheProgram)
{
    expectsLoggedErrors = true;
    start();
    int attempts = 0;
    const auto failing = [&] {
        ++attempts;
        throw std::runtime_error("kaputt");
    };
    // Retry calls the function again, and its second exception is ignored: one run, two attempts.
    ui.expectBox("Meldung: kaputt", Answer::Retry).expectBox("kaputt", Answer::Ignore).run(failing);
    EXPECT_EQ(attempts, 2);
    ui.expectBox("kaputt", Answer::Abort).run(failing);
    EXPECT_FALSE(ui.isRunning());
    // Each exception is logged, whatever the answer: two from the first run and one from the
    // second.
    EXPECT_EQ(site.openProgram()->count(errorlog), 3);
}

TEST_P(Session, ImplausiblePathsLeadToThePathsForm)
{
    const auto program = site.openProgram();
    program->insert(syspfade, {{syspfade.apnr, 1}, {syspfade.pfad1, folder()}});
    program->insert(syspfade, {{syspfade.apnr, 1}, {syspfade.mandant, "Nord"}});
    // Queued before the launch, because the box already appears while the program starts.
    ui.expectBox("nicht plausibel");
    launch();
    ui.expectBox("Fehlerhafte Programminitialisierung").click("cmdCancel");
    EXPECT_FALSE(ui.isRunning());

    ui.expectBox("nicht plausibel");
    launch();
    // Saving the same paths again is refused and the form stays open, so another client can be
    // chosen.
    ui.expectBox("nicht plausibel").click("cmdSave");
    ui.choose("cboMandant", "Nord");
    // Nord was stored without a path, and the form shows the data folder for it.
    EXPECT_EQ(ui.text("txtPfad1"), site.dataFolder());
    ui.click("cmdSave");
    logIn(site.password);
    // Exactly one row is active after saving.
    EXPECT_EQ(program->values(from(syspfade).where(syspfade.aktiv), syspfade.mandant),
              std::vector<QString>{"Nord"});

    program->update(syspfade, 1, {{syspfade.pfad1, ""}});
    ui.menu({"Extras", "Systempfade"});
    // Saving without a change lets the program run on; switching the client below forces a
    // restart.
    ui.click("cmdSave");
    ui.menu({"Extras", "Systempfade"});
    ui.choose("cboMandant", "Standardmandant");
    ui.expectBox("Das Programm muss neu gestartet werden!").click("cmdSave");
    EXPECT_FALSE(ui.isRunning());
    EXPECT_FALSE(isLoggedOn());
}

TEST_P(Session, ClearingTheOwnLocalFolderEndsTheProgram)
{
    start();
    ui.press("Alt+L");
    ui.fill("txtApNr", "9");
    // No local folder exists for workstation 9, so the command only reports this and the form
    // stays open.
    ui.expectBox("Lokales Verzeichnis ist nicht vorhanden!").click("cmdStart");
    ui.click("cmdCancel");
    // The program is using its own local folder, so clearing it ends the program instead of
    // returning to the menu.
    ui.expectBox("Bitte eigenen Neustart durchführen!")
        .menu({"Extras", "Lokales Verzeichnis vom angemeldeten Benutzer aufräumen"});
    EXPECT_FALSE(ui.isRunning());
}

} // namespace
} // namespace fondara

/*
 * Follows a routing slip from the statement it is created for, through sending, acknowledging and
 * passing on, to deletion, on both database engines. The fixture prepares two clerks with logins
 * and a standard list of recipients, from which a new slip takes its positions. Each slip has a
 * head row in dm_kopf, whose empflist holds one token per listed recipient, and its positions in
 * dm_verteiler. The tests work the windows and then compare the two tables, because head and
 * positions must stay in step. One test also lets a second workstation change the same slip
 * through the routing functions while the sender's window is open.
 */
#include "archive/logic/routing_slips.h"
#include "archive/tables/distribution.h"
#include "costs/tables/statements.h"
#include "framework/grid/grid.h"
#include "objects/tables/object_views.h"
#include "projects/tables/project_views.h"
#include "shell/tables/texts.h"
#include "shell/tables/users.h"
#include "support/hostile_texts.h"
#include "support/project_window_test.h"
#include "support/site_test.h"

namespace fondara {
namespace {

using db::dm_kopf;
using db::dm_verteiler;

/// A statement is sent on a routing slip to two clerks, one of whom holds two positions; each
/// then works his inbox at his own workstation.
class RoutingSlipWindowTest : public ProjectWindowTest
{
protected:
    // Runs before any window opens, so that the application already finds the clerks, their logins
    // and the standard list.
    RoutingSlipWindowTest()
    {
        meier = store->insert(db::sachbear, {{db::sachbear.bezeich_sb, "Meier"}});
        schulz = store->insert(db::sachbear, {{db::sachbear.bezeich_sb, "Schulz"}});
        for (const auto& [name, clerk] : {std::pair{"meier", meier}, {"schulz", schulz}}) {
            addUser(name, {});
            // Ties the login to its clerk. The inbox is selected by clerk id, so a login without
            // this link would not see the clerk's positions.
            store->update(db::sysuser, db::sysuser.name == name, {{db::sysuser.sb_id, clerk}});
        }
        // Each token is clerk id and position number: with ids 5 and 6 the list reads
        // <5/1><6/2><5/4>. Meier appears twice, and the numbers have a gap at 3 on purpose of the
        // data: the third position of a new slip is nevertheless found under number 3.
        store->update(
            db::appthemen, db::appthemen.thema_o == "KFV",
            {{db::appthemen.dmstandard, QString("<%1/1><%2/2><%1/4>").arg(meier).arg(schulz)}});
        statement = store->insert(
            db::kf, {{db::kf.proj_id, sample.projectId}, {db::kf.datum1, QDate(2026, 5, 4)}});
    }

    /// As the statement form does: its view selected, on the statement.
    void openFromTheStatement()
    {
        // Object, project and section are located before the statement, which is selected last.
        // The new head's vk_werte is later expected to hold these four keys in the same order.
        ui.run([&] {
            App& app = ui.app();
            app.openView(db::objektev).locateKey(sample.objnr);
            app.openView(db::projektev).locateKey(sample.projectId);
            app.reopenView(db::vbgbma).locateKey(sample.sectionId);
            Cursor& statements = app.reopenView(db::kfv);
            statements.locateKey(statement);
            app.workspace().select(&statements);
        });
        // With 1 the form opens as the outbox; with 0 it opens as the inbox.
        ui.open("dmm", {1});
    }
    /// Logs in at another workstation and opens the inbox.
    void openInboxAs(const QString& user, const QString& workstation)
    {
        // The same UI driver serves all workstations one after the other, so the running
        // application is stopped before the next login.
        ui.stop();
        QStringList boxes;
        // Collects every box shown during login and confirms it, so that further messages do not
        // block the start.
        ui.answerOtherBoxes([&](const QString& text, std::vector<Answer>) {
            boxes << text;
            return Answer::Ok;
        });
        startWorkstation(
            ui,
            {.home = site.home(), .password = site.password, .name = workstation, .user = user});
        // The handler refers to the local list, so it has to be removed before this function
        // returns.
        ui.answerOtherBoxes({});
        EXPECT_TRUE(boxes.contains("Bitte überprüfen Sie Ihren Posteingang!"))
            << boxes.join('|').toStdString();
        ui.menu({"Extras", "Posteingang"});
        ASSERT_EQ(ui.formName(), "frmDMM");
        EXPECT_EQ(ui.form().windowTitle(), "Posteingang");
    }
    // Reads the first head found, which is enough because the tests calling this create a single
    // slip.
    QString tokens() { return store->first(dm_kopf).value()[dm_kopf.empflist]; }
    // Looks a position up by its number. Numbers are not unique: an added position shares the
    // number of the one it was inserted at, so such a row has to be found by its key or another
    // column.
    Row position(int number)
    {
        return store->first(dm_verteiler, dm_verteiler.vertpos == number).value();
    }

    int meier = 0;
    int schulz = 0;
    int statement = 0;
};
ON_BOTH_ENGINES(RoutingSlipWindowTest);

TEST_P(RoutingSlipWindowTest, TwoClerksAcknowledgeAndPassItOn)
{
    startOnSample();
    openFromTheStatement();
    ASSERT_EQ(ui.formName(), "frmDMM");
    EXPECT_EQ(ui.form().windowTitle(), "Dokumentenmanagement - Kostenfeststellung");
    EXPECT_EQ(ui.text("ogBox"), "Postausgang");
    ui.toolbar("cmd_new");
    ASSERT_TRUE(store->any(dm_kopf));
    const Row head = store->first(dm_kopf).value();
    EXPECT_EQ(head[dm_kopf.titel], "Kostenfeststellung vom 04.05.2026");
    EXPECT_EQ(head[dm_kopf.vk_werte], QString("%1;%2;%3;%4")
                                          .arg(sample.objnr)
                                          .arg(sample.projectId)
                                          .arg(sample.sectionId)
                                          .arg(statement));
    // The order comes from the standard list, with Meier once for each of his positions.
    EXPECT_EQ(ui.cells("grdVerteiler", "Empfänger"), (QStringList{"Meier", "Schulz", "Meier"}));
    // Tokens in the head carry the clerk id alone, without the position number used in the
    // standard list.
    EXPECT_EQ(tokens(), QString("<%1><%2><%1>").arg(meier).arg(schulz));

    // Schulz is to pass it on himself.
    ui.clickCell("grdVerteiler", 1, "Stop");
    ui.toolbar("cmd_save");
    ui.expectBox("Möchten Sie diesen Verteiler absenden?", Answer::Yes).toolbar("cmb_send");
    // Sending delivers past Meier's unacknowledged first position up to the one marked Stop.
    // Position 3 lies behind that mark and has not arrived yet.
    EXPECT_FALSE(QDateTime(position(2)[dm_verteiler.eingang]).isNull());
    EXPECT_TRUE(QDateTime(position(3)[dm_verteiler.eingang]).isNull());

    // The statement opens from the slip, and the caller's rows come back.
    ui.toolbar("cmb_runform");
    EXPECT_EQ(ui.formName(), "frmKF");
    ui.run([&] { EXPECT_EQ(ui.app().nKfId, statement); });
    ui.press("Esc");
    ASSERT_EQ(ui.formName(), "frmDMM");
    ui.run([&] {
        // Opening the statement moves the application to other views, so both the workspace cursor
        // and the ids in App are checked after the return.
        EXPECT_EQ(ui.app().workspace().find(db::kfv)->key(), statement);
        EXPECT_EQ(ui.app().nProjektId, sample.projectId);
        EXPECT_EQ(ui.app().nKfId, statement);
    });
    ui.press("Esc");

    openInboxAs("meier", "AP2");
    EXPECT_EQ(ui.cells("grdKopf", "Betreff"), QStringList{"Kostenfeststellung vom 04.05.2026"});
    // The toolbar acts on the current row, so the position is clicked first.
    ui.clickCell("grdVerteiler", 0);
    ui.expectBox("Möchten Sie den Eingang bestätigen?", Answer::Yes).toolbar("cmb_recquit");
    const Row first = position(1);
    EXPECT_FALSE(QDateTime(first[dm_verteiler.angenommen]).isNull());
    // Without a Stop mark, acknowledging also passes the slip on, and both columns get the same
    // time.
    EXPECT_EQ(QDateTime(first[dm_verteiler.ausgang]), QDateTime(first[dm_verteiler.angenommen]));
    // Schulz's position is not his.
    ui.clickCell("grdVerteiler", 1);
    // No box is announced here: the button is expected to do nothing on another clerk's position.
    ui.toolbar("cmb_recquit");
    EXPECT_TRUE(QDateTime(position(2)[dm_verteiler.angenommen]).isNull());

    // He adds himself once more and takes that position away again: he keeps his token.
    ui.toolbar("cmb_insert");
    EXPECT_EQ(store->count(dm_verteiler), 4);
    // Found by its zusatz mark, since its number alone would also match Schulz's own position.
    const Row added = store->first(dm_verteiler, dm_verteiler.zusatz == true).value();
    EXPECT_EQ(added[dm_verteiler.abs_id], meier);
    // It sorts behind Schulz's position, whose number it shares.
    ui.chooseInCell("grdVerteiler", 2, "Empfänger", "Schulz");
    EXPECT_EQ(store->find(dm_verteiler, added.key()).value()[dm_verteiler.empf_id], schulz);
    // Neither the added position nor its change of recipient alters the list, in which both clerks
    // already stand.
    EXPECT_EQ(tokens(), QString("<%1><%2><%1>").arg(meier).arg(schulz));
    ui.expectBox("Möchten Sie die Verteilerposition löschen?", Answer::Yes).toolbar("cmb_delete");
    EXPECT_EQ(store->count(dm_verteiler), 3);
    // Schulz still has his own position, so deleting the added one must not take his token along.
    EXPECT_EQ(tokens(), QString("<%1><%2><%1>").arg(meier).arg(schulz));
    ui.press("Esc");

    openInboxAs("schulz", "AP3");
    ui.clickCell("grdVerteiler", 1);
    ui.expectBox("Möchten Sie den Eingang bestätigen?", Answer::Yes).toolbar("cmb_recquit");
    EXPECT_TRUE(QDateTime(position(2)[dm_verteiler.ausgang]).isNull()); // it stops here
    // After a Stop the clerk sends by hand, and this sets ausgang. The question differs from the
    // one the sender was asked.
    ui.expectBox("Möchten Sie diesen Verteiler weitersenden?", Answer::Yes).toolbar("cmb_send");
    EXPECT_FALSE(QDateTime(position(2)[dm_verteiler.ausgang]).isNull());
}

TEST_P(RoutingSlipWindowTest, TwoWorkstationsWorkTheSameSlipAtOnce)
{
    // This clerk gets no login; he serves just as the recipient of the position Schulz adds.
    const int kuehn = store->insert(db::sachbear, {{db::sachbear.bezeich_sb, "Kühn"}});
    startOnSample();
    openFromTheStatement();
    ui.toolbar("cmd_new");
    ui.expectBox("Möchten Sie diesen Verteiler absenden?", Answer::Yes).toolbar("cmb_send");
    const int head = store->first(dm_kopf).value().key();
    // The key is kept because position number 2 will no longer be unique once Schulz has inserted
    // another position there.
    const int schulzsPosition = position(2).key();

    // While the sender's window stays open, Schulz works the slip at his own workstation.
    const int schulzUser =
        store->value(from(db::sysuser).where(db::sysuser.name == "schulz"), db::sysuser.lfdnr);
    std::unique_ptr<QuietWorkstation> other =
        loggedIn(site.home(), "AP3", schulzUser, site.password);
    // Checked before the pointer is used below; a failed login ends the test here.
    ASSERT_TRUE(other);
    // Queries the store anew on each call, so it can be compared before and after the deletion.
    const auto inbox = [&] {
        return other->data().values(from(dm_kopf).where(routing::inboxOf(other->nSbId)),
                                    dm_kopf.lfdnr);
    };
    EXPECT_EQ(inbox(), std::vector{head});
    EXPECT_TRUE(routing::acknowledge(other->data(), schulzsPosition, other->nSbId));
    ASSERT_GT(routing::insertPosition(other->data(), head, schulzsPosition, kuehn, other->nSbId),
              0);

    // The sender's window, read before that, takes Schulz's position away; Kühn's token stays.
    const int row = ui.rowOf("grdVerteiler", "Empfänger", "Schulz");
    ui.clickCell("grdVerteiler", row, "Empfänger");
    ui.expectBox("Möchten Sie die Verteilerposition löschen?", Answer::Yes).toolbar("cmb_delete");
    // The list went from Meier, Schulz, Meier to the same with Kühn at the end, and then lost
    // Schulz. Had the sender's window written back the list it read earlier, Kühn's token would be
    // gone.
    EXPECT_EQ(tokens(), QString("<%1><%1><%2>").arg(meier).arg(kuehn));
    // The grid shows Kühn second, next to where Schulz stood, although his token is last: the
    // order of the tokens is not that of the positions.
    EXPECT_EQ(ui.cells("grdVerteiler", "Empfänger"), (QStringList{"Meier", "Kühn", "Meier"}));
    EXPECT_EQ(inbox(), std::vector<int>()) << "Schulz has no position left";
    // The position no longer exists, so acknowledging it by its old key reports failure.
    EXPECT_FALSE(routing::acknowledge(other->data(), schulzsPosition, other->nSbId));
}

TEST_P(RoutingSlipWindowTest, LeavingTheNumberOfAPositionStoresIt)
{
    startOnSample();
    openFromTheStatement();
    ui.toolbar("cmd_new");
    ui.clickCell("grdVerteiler", 1, "Stop");
    // Moves within the same row, so the change to Stop is still held by the window alone.
    ui.clickCell("grdVerteiler", 1, "Pos.");
    EXPECT_FALSE(position(2)[dm_verteiler.stop]) << "not before its number is left";
    ui.clickCell("grdVerteiler", 0, "Info für Absender");
    EXPECT_TRUE(position(2)[dm_verteiler.stop]);
    // Storing must not throw the grid back to the row just saved; it stands on the row that was
    // clicked.
    EXPECT_EQ(ui.control<Grid>("grdVerteiler").rows().key(), position(1).key());
    // A cell of another column stores nothing.
    ui.clickCell("grdVerteiler", 0, "Stop");
    // This also changes the row, but from the Stop column, so the mark just set in row 0 stays out
    // of the store.
    ui.clickCell("grdVerteiler", 2, "Info für Absender");
    EXPECT_FALSE(position(1)[dm_verteiler.stop]);
}

TEST_P(RoutingSlipWindowTest, TheSenderPicksTheClerksAndKeepsThemAsTheUsualList)
{
    startOnSample();
    openFromTheStatement();
    ui.toolbar("cmd_new");
    ui.turnTo("Verteillerliste bearbeiten"); // the page's caption as it stands
    // Collects the names whose "x" column is set. Each row is looked up by name, which requires
    // the clerks' names to be distinct.
    const auto marked = [&] {
        QStringList names;
        for (const QString& name : ui.cells("grdSachbearbeiter", "Name")) {
            if (ui.cell("grdSachbearbeiter", ui.rowOf("grdSachbearbeiter", "Name", name), "x")
                == "x")
                names << name;
        }
        return names;
    };
    // Meier is listed once here despite his two positions.
    EXPECT_EQ(marked(), (QStringList{"Meier", "Schulz"}));
    ui.clickCell("grdSachbearbeiter", ui.rowOf("grdSachbearbeiter", "Name", "Meier"), "x");
    ui.click("cmdSpeichern");
    // Removing the mark takes away both of Meier's positions, not just one.
    EXPECT_EQ(store->values(from(dm_verteiler), dm_verteiler.empf_id), std::vector{schulz});
    EXPECT_EQ(tokens(), QString("<%1>").arg(schulz));
    // The list is written back with position numbers. Schulz keeps his 2 although he is now the
    // sole recipient; nothing is renumbered to 1.
    ui.click("cmdStandard");
    EXPECT_EQ(store->first(db::appthemen, db::appthemen.thema_o == "KFV")
                  .value()[db::appthemen.dmstandard],
              QString("<%1/2>").arg(schulz));

    ui.turnTo("pgVerteiler");
    ui.expectBox("Möchten Sie diesen Datensatz Löschen?", Answer::Yes).toolbar("cmd_delete");
    EXPECT_EQ(store->count(dm_kopf), 0);
    // Deleting the head has to take its positions along, or they would remain without a slip.
    EXPECT_EQ(store->count(dm_verteiler), 0);
}

TEST_P(RoutingSlipWindowTest, TheInboxCreatesAndDeletesNothing)
{
    startOnSample();
    ui.open("dmm", {0});
    ui.expectBox("Es können nur Ausgangsverteiler angelegt werden!").toolbar("cmd_new");
    EXPECT_EQ(store->count(dm_kopf), 0);
    // Inserting into no slip stores nothing, so that no reminder stays for good.
    ui.toolbar("cmb_insert");
    EXPECT_EQ(store->count(dm_verteiler), 0);
    // In the outbox creating is allowed in principle, but this form was not opened from a
    // statement, so it has no topic and refuses for a different reason.
    ui.choose("ogBox", "Postausgang");
    ui.expectBox("Neuanlage ist nicht möglich, da kein DMM-Thema hinterlegt ist!")
        .toolbar("cmd_new");
}

TEST_P(RoutingSlipWindowTest, TheSlipKeepsWhatIsTypedIntoItsGrids)
{
    startOnSample();
    openFromTheStatement();
    ui.toolbar("cmd_new");
    // Each round overwrites the same cells of the one slip, which is why a single head remains at
    // the end.
    for (const auto& [what, text] : hostileTexts()) {
        enterCell(ui, "grdKopf", 0, "Betreff", text);
        enterCell(ui, "grdKopf", 0, "Zusatzinfo allgemein", text);
        enterCell(ui, "grdVerteiler", 0, "Info für Empfänger", text);
        ui.toolbar("cmd_save");
        const Row head = store->first(dm_kopf).value();
        // The subject is compared after shortening to 100 characters, while both info fields must
        // come back whole.
        EXPECT_EQ(head[dm_kopf.titel], keptOf(text, 100)) << what;
        EXPECT_EQ(head[dm_kopf.info], text) << what;
        EXPECT_EQ(position(1)[dm_verteiler.info], text) << what;
    }
    EXPECT_EQ(store->count(dm_kopf), 1);
}

} // namespace
} // namespace fondara

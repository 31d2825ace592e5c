// The server goes away, or the disk fills, under a running workstation.

#include "setup/logic/installation.h"
#include "shell/logic/semaphores.h"
#include "shell/logic/workstations.h"
#include "shell/tables/libraries.h"
#include "support/back_door.h"
#include "support/full_disk.h"
#include "support/site_test.h"
#include "support/window_test.h"

#include <QProcess>
#include <QStatusBar>

namespace fondara {
namespace {

/// A cluster that no other test uses.
class OwnServer
{
public:
    // The program named by the variable runs the shell command with the server up. The shell
    // prints the server's folder, which is read below, and then cat waits for its input to end,
    // which keeps the command running as long as this object lives.
    OwnServer()
    {
        m_keeper.start(qEnvironmentVariable("FONDARA_WITH_POSTGRES"),
                       {"sh", "-c", "echo $FONDARA_TEST_SERVER; cat"});
        if (!m_keeper.waitForReadyRead(60'000))
            throw std::runtime_error("The server does not start.");
        m_folder = m_keeper.readLine().trimmed();
    }
    ~OwnServer()
    {
        // Closing the channel ends the input of cat, and with it the shell command.
        m_keeper.closeWriteChannel();
        m_keeper.waitForFinished();
    }

    Server address() const { return {.host = m_folder, .database = "postgres", .user = "fondara"}; }
    void control(const QString& verb)
    {
        // Waits until the command has ended. A failed assertion leaves only this function: the
        // test is marked as failed but goes on in the caller.
        ASSERT_EQ(QProcess::execute(m_folder + "/control", {verb}), 0);
    }

private:
    QProcess m_keeper;
    QString m_folder;
};

void typeNewCategory(WindowDriver& ui)
{
    // Leaves the row typed but not saved, so each test decides when the store is first asked to
    // write.
    ui.open("bibliothek", {"lib_bgkatv", "Kategorien"});
    ui.fillCell("libgrid", 0, "Bezeichnung", "Aaltreppe");
}

bool hasNewCategory(Store& store)
{
    return store.any(db::lib_bgkat, db::lib_bgkat.titel == "Aaltreppe");
}

// Each test begins with a running workstation that holds a semaphore and has an unsaved category
// on screen. The timer that looks after its locks is stopped, so a test can place a tick before or
// after what a colleague does.
class ServerOutageTest : public WindowTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(setup::install({.programFolder = home, .server = server.address()}, "geheim"));
        startWorkstation(ui, {.home = home, .password = "geheim"});
        ui.run([this] { setSemaphore(ui.app(), true, projektSemaphore, 7); });
        typeNewCategory(ui);
        keeper().stop();
    }

    /// It ticks only when the test says so.
    QTimer& keeper() { return *ui.desk().findChild<QTimer*>("lockKeeper"); }
    void letKeeperTick()
    {
        // Sends the signal of the stopped timer by name, so its handlers run now and no interval
        // has to pass.
        ui.act([this] { QMetaObject::invokeMethod(&keeper(), "timeout"); });
    }

    std::unique_ptr<QuietWorkstation> colleague()
    {
        // A second workstation on the same installation. It has to start while the server is up,
        // and the caller must keep it for as long as it is to be counted as running.
        auto other = std::make_unique<QuietWorkstation>(home, "KOLLEGIN");
        EXPECT_EQ(other->start(), StartResult::Running);
        return other;
    }

    // Built anew with the fixture for each test, so a server that one test stopped does not reach
    // the next.
    OwnServer server;
    const QString home = folder() + "/Netz";
};
ON_SQLITE(ServerOutageTest); // it brings its own server

// The tick comes before the colleague starts, so that the semaphore is taken again before he asks
// for it. His failed attempt and the count of two show that the first workstation has both its
// lock and its registration back.
TEST_P(ServerOutageTest, TheEntriesWaitAndTheLocksAreTakenAgain)
{
    server.control("stop");
    ui.expectBox("Verbindung zum Datenbankserver ist unterbrochen").press("Ctrl+S");
    EXPECT_EQ(ui.cell("libgrid", 0, "Bezeichnung"), "Aaltreppe");

    server.control("restart");
    ui.press("Ctrl+S");
    letKeeperTick();
    const auto other = colleague();
    EXPECT_TRUE(hasNewCategory(other->data()));
    EXPECT_FALSE(setSemaphore(*other, true, projektSemaphore, 7));
    EXPECT_EQ(countRunningWorkstations(*other), 2);
}

TEST_P(ServerOutageTest, AnIdleProjectWindowWaitsQuietlyForTheServer)
{
    // Discards the category typed in SetUp, since this test is about a window with nothing to
    // save.
    ui.expectBox("Änderungen speichern?", Answer::No).press("Ctrl+F4");
    ui.open("projverw");
    ASSERT_EQ(ui.formName(), "frmProjVerw");
    QTimer& replay = *ui.form().findChild<QTimer*>("otvTimer");
    const auto tick = [&] { ui.act([&] { QMetaObject::invokeMethod(&replay, "timeout"); }); };
    const auto status = [&] { return ui.desk().statusBar()->currentMessage(); };

    // No clerk asked for the replay of the protocol: a fault dialog would wait for whoever comes
    // back to the desk.
    server.control("stop");
    tick();
    EXPECT_EQ(status(), "Der Datenbankserver ist nicht erreichbar.");
    EXPECT_TRUE(replay.isActive());
    tick(); // rests meanwhile, rather than trying to reach the server every second

    server.control("restart");
    // The keeper ticks first, and the replay then finds a server that answers.
    letKeeperTick();
    tick();
    EXPECT_TRUE(replay.isActive());
    const auto other = colleague();
    EXPECT_EQ(countRunningWorkstations(*other), 2);
}

TEST_P(ServerOutageTest, AWorkstationWhoseLockWasTakenMeanwhileMustBeRestarted)
{
    server.control("restart");
    // The colleague takes the semaphore before the keeper has ticked, so the tick below finds it
    // in other hands. From then on the first workstation may not save, and its typed category must
    // not reach the store.
    const auto other = colleague();
    ASSERT_TRUE(setSemaphore(*other, true, projektSemaphore, 7));

    ui.expectBox("Bitte starten Sie Fondara neu.");
    letKeeperTick();
    ui.expectBox("Bitte starten Sie Fondara neu.").press("Ctrl+S");
    EXPECT_FALSE(hasNewCategory(other->data()));
    ui.expectBox("Änderungen speichern?", Answer::No).press("Ctrl+F4");
    // The failed sign-off is reported but does not keep the program open.
    ui.expectBox("Die Abmeldung konnte nicht gespeichert werden.").menu({"Datei", "Beenden"});
    EXPECT_FALSE(ui.isRunning());
}

using FullDiskTest = WindowTest;
ON_BOTH_ENGINES(FullDiskTest);

TEST_P(FullDiskTest, NothingIsHalfWrittenAndTheClerkCanTryAgain)
{
    start();
    typeNewCategory(ui);
    ui.fillCell("libgrid", 1, "Bezeichnung", "Zweite Zeile");

    // Optional, so that the limit can be lifted before the second attempt; on Postgres it stays
    // empty.
    std::optional<FullDisk> disk;
    if (engine() == Engine::Sqlite) {
        // Room for the first page of the commit, and for no more.
        disk.emplace(QFileInfo(store->location().file + "-wal").size() + 5000);
    } else {
        // The server is shared, so a trigger fails for it, on the last write of the transaction.
        runSql(store->location(), "CREATE FUNCTION full_disk() RETURNS trigger LANGUAGE plpgsql AS "
                                  "'BEGIN RAISE disk_full; END'; CREATE TRIGGER full_disk BEFORE "
                                  "INSERT ON aeprotokoll EXECUTE FUNCTION full_disk()");
    }
    ui.expectBox("Der Datenträger der Datenbank ist voll").press("Ctrl+S");
    disk.reset();
    // Left in place, the trigger would fail the second attempt as well.
    if (engine() == Engine::Postgres)
        runSql(store->location(), "DROP TRIGGER full_disk ON aeprotokoll");

    const Predicate isEither = in(db::lib_bgkat.titel, {"Aaltreppe", "Zweite Zeile"});
    // A count of 1 would be a half-written save. The second Ctrl+S stores both rows without their
    // being typed again, and 2 also shows that neither was stored twice.
    EXPECT_EQ(store->count(db::lib_bgkat, isEither), 0);
    ui.press("Ctrl+S");
    EXPECT_EQ(store->count(db::lib_bgkat, isEither), 2);
}

} // namespace
} // namespace fondara

/*
 * Runs the set-up on folders of the test's own, with SQLite files or with schemas on a PostgreSQL
 * server, and checks what it makes, repairs, updates or refuses. The tests call install with a
 * target and a password, and needsPassword to learn whether a password would be asked for. Many of
 * them take the list of folders, files and schemas, or the rows of the data store, before a run
 * and compare it afterwards, so that a refused or repeated run is seen to change nothing. Older,
 * damaged or half-made installations are produced by hand, through raw SQL, file access or a
 * killed child process.
 */
#include "accounts/tables/budget_year.h"
#include "base/clock.h"
#include "evaluations/logic/layouts/shipped_layouts.h"
#include "evaluations/tables/reports.h"
#include "financing/tables/bookings.h"
#include "objects/tables/inventory.h"
#include "office/report/layout_file.h"
#include "setup/logic/installation.h"
#include "shell/logic/folders.h"
#include "shell/logic/password.h"
#include "shell/tables/users.h"
#include "shell/tables/workstations.h"
#include "store/statistics.h"
#include "support/back_door.h"
#include "support/child_process.h"
#include "support/engines.h"

#include <QDirIterator>
#include <QScopeGuard>

#include <sys/stat.h>

namespace fondara::setup {
namespace {

// Gives the permission bits with setuid, setgid and sticky, but without the file type: a folder
// whose st_mode is 042770 yields 02770. A file that cannot be examined yields 0, which no test
// expects.
unsigned modeOf(const QByteArray& file)
{
    // The word struct is needed, because the function stat hides the type of the same name.
    struct stat status
    {};
    return stat(file.constData(), &status) == 0 ? status.st_mode & 07777 : 0u;
}

// Holds one target, which starts with an empty program folder. The helpers open the stores anew at
// each call, so they see what the last run has left and keep no store open during the next one.
class InstallationTest : public EngineTest
{
protected:
    InstallationTest()
    {
        // Hashing a password is slow by design, and nearly every test here makes at least one
        // installation.
        password::setCost(password::Cost::Minimal);
        // Without this the target names no server, and the set-up makes SQLite files; the helpers
        // tell the two cases apart by the same optional.
        if (engine() == Engine::Postgres)
            target.server = testServer();
    }

    // The caller owns the store. In an expression such as openData()->count(...) it is closed
    // again at the end of the statement.
    std::unique_ptr<Store> openData(const QString& name = "DATA") const
    {
        return Store::open(Location::ofData(home, home + '/' + name), Place::Data);
    }
    std::unique_ptr<Store> openProgram() const
    {
        return Store::open(Location::ofProgram(home), Place::Program);
    }
    // Checks the typed password against the hash of user 1, the one that the set-up makes.
    bool opensWith(const QString& typed) const
    {
        return password::matches(typed, openData()->find(db::sysuser, 1).value()[db::sysuser.pw]);
    }

    /// Every folder, file and schema that there is.
    QStringList traces() const
    {
        QStringList all;
        for (QDirIterator entries(folder(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDirIterator::Subdirectories);
             entries.hasNext();)
            all << QDir(folder()).relativeFilePath(entries.next());
        if (server) {
            // Asked in the schema public, since the program's own may not exist yet. Searching by
            // prefix also finds the data schemas whose names begin with that of the program.
            all << runSql({.server = server, .schema = "public"},
                          "SELECT nspname FROM pg_namespace WHERE starts_with(nspname, '"
                              + server->programSchema + "')");
        }
        // Folders are read in no fixed order, so two lists can be compared only when sorted.
        all.sort();
        return all;
    }

    // Covers the tables of the client DATA, password hashes included, but not the program store.
    std::vector<Row> allRows() const
    {
        std::vector<Row> all;
        const auto data = openData();
        for (const Table* table : tablesIn(Place::Data))
            std::ranges::move(data->rows(*table), std::back_inserter(all));
        return all;
    }

    /// A second client, whose data folder a workstation names: a name in the program folder, or
    /// a path of its own.
    Location addClient(const QString& name)
    {
        const QString dataFolder = name.startsWith('/') ? name : home + '/' + name;
        QDir().mkpath(dataFolder);
        // On a server the folder holds just a file that names the schema. It has to be written
        // before Location::ofData looks for the data there.
        if (server)
            Location::writeDataFile(dataFolder, newLocation().schema);
        const Location location = Location::ofData(home, dataFolder);
        Store::create(location, Place::Data);
        // This row is how an update learns of the client; the path is stored with a slash at its
        // end.
        openProgram()->insert(db::syspfade, {{db::syspfade.pfad1, dataFolder + '/'}});
        return location;
    }

    // The blank and the umlaut are there on purpose, so that each test also handles such a path.
    // Members are initialized in the order of their declaration, so home has to stand before
    // target.
    const QString home = folder() + "/Bauamt Süd/Fondara";
    Target target{.programFolder = home};
    // A reference, so it also shows the server that the constructor enters later.
    const std::optional<Server>& server = target.server;
};
ON_BOTH_ENGINES(InstallationTest);

/// What the set-up says of a folder that it closed to all but its owner and group.
QString closedNotice(const QString& folder)
{
    const QFileInfo info(folder);
    return QString("Auf %1 haben nur %2 und die Gruppe %3 Zugriff (rwxrws---), andere Benutzer "
                   "dieses Rechners keinen.")
        .arg(folder, info.owner(), info.group());
}

TEST_P(InstallationTest, ASecondRunAsksNothingAndChangesNothing)
{
    EXPECT_TRUE(*needsPassword(target));
    // A password of blanks is refused, and before anything has been made.
    EXPECT_FALSE(install(target, "  "));
    EXPECT_EQ(traces(), QStringList());

    ASSERT_TRUE(install(target, "geheim"));
    // QDir sorts by name without regard to case, hence DATA between archiv and export.
    EXPECT_EQ(QDir(home).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList({"ablage", "archiv", "DATA", "export", "import", "LOCAL", "MANDANT",
                           "reports", "transfer"}));
    EXPECT_EQ(openData()->location().engine(), engine());
    EXPECT_TRUE(opensWith("geheim"));
    EXPECT_FALSE(opensWith(""));

    // A value that the set-up would not write itself, so a second run that filled the table anew
    // would show.
    openData()->update(db::sysuser, 1, {{db::sysuser.name, "Leitung"}});
    const auto before = std::pair(traces(), allRows());
    // The second target names no server. With PostgreSQL, the set-up then has to find it through
    // the program folder.
    for (const Target& again : {target, Target{.programFolder = home}}) {
        EXPECT_FALSE(*needsPassword(again));
        // The other password is ignored: the rows compared next include the stored hash.
        EXPECT_TRUE(install(again, "anders"));
        EXPECT_TRUE(std::pair(traces(), allRows()) == before);
    }
}

// The stores hold every project's data and the password hashes. Whatever the umask, nobody but the
// owner and the clerks' group reaches into the program folder, and the group's setgid stays.
TEST_P(InstallationTest, NobodyButTheOwnerAndTheGroupReachesIntoTheProgramFolder)
{
    // The umask holds for the whole process, so the guard puts it back even when an ASSERT leaves
    // the test early. With 002, new folders would be open to others for reading.
    const mode_t usual = umask(002);
    const auto restore = qScopeGuard([&] { umask(usual); });
    const QByteArray path = QFile::encodeName(home);
    ASSERT_TRUE(QDir().mkpath(home));
    ASSERT_EQ(chmod(path.constData(), 02775), 0);

    const Result<QStringList> installed = install(target, "geheim");
    ASSERT_TRUE(installed);
    // Just the rights of others are gone, 02775 becoming 02770; the setgid bit and the group's
    // rights remain.
    EXPECT_EQ(modeOf(path), 02770u);
    EXPECT_TRUE(installed->contains(closedNotice(home))) << installed->join('\n').toStdString();
    // The folders inside keep their mode, since others can no longer get past the program folder.
    EXPECT_EQ(modeOf(QFile::encodeName(home + "/DATA")), 02775u) << "the group's as it was";

    // Opened again, the next run closes it and says so; with nothing to do it says nothing.
    ASSERT_EQ(chmod(path.constData(), 02775), 0);
    // No password is needed here, because the installation already has one.
    EXPECT_TRUE(install(target, {})->join('\n').contains("(rwxrws---)"));
    EXPECT_EQ(modeOf(path), 02770u);
    EXPECT_FALSE(install(target, {})->join('\n').contains("Zugriff"));
}

// A client's data folder elsewhere holds the same hashes, and the update closes it alike.
TEST_P(InstallationTest, ADataFolderOutsideTheProgramFolderIsClosedToo)
{
    const mode_t usual = umask(002);
    const auto restore = qScopeGuard([&] { umask(usual); });
    ASSERT_TRUE(install(target, "geheim"));
    const QString outside = folder() + "/Mandant Nord";
    addClient(outside);
    const QByteArray path = QFile::encodeName(outside);
    ASSERT_EQ(chmod(path.constData(), 02775), 0);

    const Result<QStringList> updated = install(target, {});
    ASSERT_TRUE(updated);
    // No closed folder lies around this one, so it needs the narrow mode itself.
    EXPECT_EQ(modeOf(path), 02770u);
    EXPECT_TRUE(updated->contains(closedNotice(outside))) << updated->join('\n').toStdString();
    EXPECT_FALSE(install(target, {})->join('\n').contains("Zugriff"));
}

TEST_P(InstallationTest, TheLayoutsComeOnceAndWhatAClerkChangedStays)
{
    using db::applreps;
    ASSERT_TRUE(install(target, "geheim"));
    const QDir reports(home + "/reports");
    const auto& shipped = layouts::shippedLayouts();
    // A layout that two report ids offer is one file.
    QSet<QString> files;
    for (const layouts::ShippedLayout& each : shipped)
        files.insert(each.file);
    // There are more catalog rows than files, so files are counted by distinct name and rows by
    // the length of the shipped list.
    EXPECT_EQ(reports.entryList(QDir::Files).size(), files.size());
    EXPECT_EQ(openData()->count(applreps, applreps.rep_sta),
              std::ranges::count_if(shipped, &layouts::ShippedLayout::isStandard));
    const std::optional<Row> projectList = openData()->first(applreps, applreps.rep_id == 20);
    ASSERT_TRUE(projectList);
    EXPECT_EQ((*projectList)[applreps.rep_art], Berichtsart::Bericht);
    EXPECT_TRUE(QFileInfo::exists(reports.filePath((*projectList)[applreps.rep_file])));

    // A clerk changes one layout and renames another; one is lost, and a catalog row too.
    const QString changed = reports.filePath("PROJEKTLISTE.FRX");
    report::Layout mine = *report::readLayout(changed);
    mine.title = "Meine Projektliste";
    ASSERT_TRUE(report::writeLayout(mine, changed));
    // Changes only the case of the name. The set-up has to recognize the file all the same, or it
    // would put a second DEKANATE.FRX beside it.
    ASSERT_TRUE(QFile::rename(reports.filePath("DEKANATE.FRX"), reports.filePath("dekanate.frx")));
    ASSERT_TRUE(QFile::remove(reports.filePath("OBJEKT.FRX")));
    openData()->remove(applreps, applreps.rep_id == 30);
    // An installation from before the project node offered its detail list.
    openData()->remove(applreps,
                       applreps.rep_id == 22 && applreps.rep_file == "PROJEKTDETAILS.FRX");
    // The clerk has taken the standard mark from what is left of report 22. The row that the
    // update adds must not bring it back.
    openData()->update(applreps, applreps.rep_id == 22, {{applreps.rep_sta, false}});
    // A row of the clerk's own, which no shipped layout stands behind.
    const int ownRow = openData()->insert(
        applreps, {{applreps.rep_id, 1}, {applreps.rep_file, "EIGEN"}, {applreps.rep_sta, true}});

    ASSERT_TRUE(install(target, {}));
    EXPECT_EQ(report::readLayout(changed)->title, "Meine Projektliste");
    EXPECT_TRUE(QFileInfo::exists(reports.filePath("OBJEKT.FRX")));
    EXPECT_FALSE(QFileInfo::exists(reports.filePath("DEKANATE.FRX")));
    // The changed file and the renamed one count once each, and the lost one is back, which makes
    // the same number as before.
    EXPECT_EQ(reports.entryList(QDir::Files).size(), files.size());
    // The shipped rows are complete again, and the clerk's own row makes one more.
    EXPECT_EQ(openData()->count(applreps), int(shipped.size()) + 1);
    EXPECT_TRUE(openData()->first(applreps, applreps.rep_id == 30).value()[applreps.rep_sta]);
    EXPECT_EQ(openData()->count(applreps, applreps.rep_id == 22), 2);
    EXPECT_EQ(openData()->count(applreps, applreps.rep_id == 22 && applreps.rep_sta), 0);
    EXPECT_TRUE(openData()->find(applreps, ownRow).value()[applreps.rep_sta]);
}

TEST_P(InstallationTest, AnUpdateReachesEveryClientEvenPastOneThatFails)
{
    ASSERT_TRUE(install(target, "geheim"));
    const Location tooNew = addClient("Nord");
    const Location tooOld = addClient("West");
    // A client whose folder does not exist. It must neither stop the update nor have its folder
    // made.
    openProgram()->insert(db::syspfade, {{db::syspfade.pfad1, home + "/aufgegeben/"}});
    // Three clients in different states: Nord claims a newer version than the program knows, West
    // an older one and lacks a table, and DATA is as it should be.
    runSql(tooNew, "UPDATE fondara_schema SET version = version + 1");
    runSql(tooOld, "UPDATE fondara_schema SET version = version - 1");
    runSql(tooOld, "DROP TABLE hhj");
    Clock::set(Clock::now().addYears(2));

    const auto updated = install(target, {});
    EXPECT_TRUE(updated.message().contains("Nord/ konnte nicht")) << qPrintable(updated.message());
    const auto years = [&](const QString& client) {
        return openData(client)->one(from(db::hhj), minimum(db::hhj.jahr), maximum(db::hhj.jahr));
    };
    // DATA keeps its years from 2021 on and gains those up to 2038. West gets the table anew two
    // years later by the clock, so its years begin with 2023.
    EXPECT_EQ(years("DATA"), std::tuple(2021, 2038));
    EXPECT_EQ(years("West"), std::tuple(2023, 2038));
    EXPECT_FALSE(QFile::exists(home + "/aufgegeben"));

    // With its version put right, Nord no longer fails, and the abandoned path alone does not make
    // the update fail.
    runSql(tooNew, "UPDATE fondara_schema SET version = version - 1");
    EXPECT_TRUE(install(target, {}));
}

TEST_P(InstallationTest, AnOlderDataFolderGainsTheNewColumnsAndKeepsItsRows)
{
    ASSERT_TRUE(install(target, "geheim"));
    const int estimate = openData()->insert(db::bkkstsch, {{db::bkkstsch.menge, 3_dec}});
    const Location data = Location::ofData(home, home + "/DATA");
    // Makes an older store out of a current one: the column goes, and the version steps back by
    // one.
    runSql(data, "ALTER TABLE bkkstsch DROP COLUMN gbnke");
    runSql(data, "UPDATE fondara_schema SET version = version - 1");
    // Opening does not update a store; an older one is refused until install has run.
    EXPECT_THROW(openData(), StoreError);

    ASSERT_TRUE(install(target, {}));
    const auto updated = openData();
    const Row kept = updated->find(db::bkkstsch, estimate).value();
    EXPECT_EQ(kept[db::bkkstsch.menge], 3_dec);
    // The row from before reads as empty in the new column, and the column can then be written
    // like any other.
    EXPECT_EQ(kept[db::bkkstsch.gbnke], "");
    updated->update(db::bkkstsch, estimate, {{db::bkkstsch.gbnke, "MK"}});
    EXPECT_EQ(updated->find(db::bkkstsch, estimate).value()[db::bkkstsch.gbnke], "MK");
}

TEST_P(InstallationTest, ADamagedStoreStopsTheWholeUpdateAndIsNamed)
{
    if (engine() == Engine::Postgres)
        GTEST_SKIP() << "A server keeps its own files.";
    ASSERT_TRUE(install(target, "geheim"));
    addClient("Nord");
    {
        // The store has to be closed before its file is damaged, which the end of this block does.
        // The 3000 rows, stored in one transaction, make the file long enough.
        const std::unique_ptr<Store> data = openData();
        data->transaction([&] {
            for (int booking = 0; booking < 3000; ++booking)
                data->insert(db::bpba, {{db::bpba.titel, "Abschlag"}});
        });
    }
    const QString file = Location::dataFile(home + "/DATA");
    QFile damaged(file);
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    constexpr qint64 page = 4096;
    // Overwrites one whole page, the third from the end. In a file of 100 pages that is page 97
    // counted from 0, starting at byte 397,312.
    ASSERT_TRUE(damaged.seek((damaged.size() / page - 3) * page));
    damaged.write(QByteArray(page, '\x5a'));
    damaged.close();

    const auto updated = install(target, {});
    EXPECT_EQ(updated.message(), "Die Datenbank " + QDir::toNativeSeparators(file)
                                     + " ist beschädigt. Bitte spielen Sie die letzte Sicherung "
                                       "ein, bevor mit ihr weitergearbeitet wird.");
    // The helper made Nord's tables without rows, and an update would have filled in the years.
    // They are still missing, so the damage in DATA was noticed before any client was touched.
    EXPECT_FALSE(openData("Nord")->any(db::hhj)) << "no client was updated";
}

TEST_P(InstallationTest, LostDataIsNeverReplacedByAnEmptyStore)
{
    ASSERT_TRUE(install(target, "geheim"));
    // The data is gone while the program folder still belongs to an installation. An empty store
    // in its place would hide the loss.
    Store::destroy(openData());
    const QStringList before = traces();
    EXPECT_FALSE(install(target, "geheim"));
    EXPECT_EQ(traces(), before);
}

TEST_P(InstallationTest, AFailureAtAnyStageLeavesOnlyWhatWasThere)
{
    // A folder that was there before the set-up; cleaning up after a failure has to leave it.
    ASSERT_TRUE(QDir().mkpath(home + "/import"));
    const QStringList before = traces();
    // The hook outlives the test unless it is taken off, and would then strike in others.
    const auto stop = qScopeGuard([] { statistics().beforeStatement = {}; });
    // The disk fills up while the tables are made, while they are filled, and when the data store
    // is finished and the program store is begun. Each round starts from the same state, which the
    // last check of the round before has shown.
    for (const char* stage :
         {R"(CREATE TABLE "hhj")", R"(INSERT INTO "hhj")", R"(CREATE TABLE "syspfade")"}) {
        statistics().beforeStatement = [stage](const QString& statement) {
            if (statement.startsWith(stage))
                throw StoreError(StoreError::Kind::DiskFull, {});
        };
        EXPECT_TRUE(install(target, "geheim").message().contains("voll")) << stage;
        EXPECT_EQ(traces(), before) << stage;
    }
}

TEST_P(InstallationTest, AFolderThatCannotBeMadeIsNamed)
{
    // A plain file stands where the set-up needs a folder of that name.
    ASSERT_TRUE(QDir().mkpath(home) && QFile(home + "/export").open(QIODevice::WriteOnly));
    const QStringList before = traces();
    EXPECT_TRUE(install(target, "geheim").message().contains(home + "/export"));
    // Below a plain file no folder can be made, so even the question for the password fails and
    // names the path.
    target.programFolder = home + "/export/tiefer";
    EXPECT_TRUE(needsPassword(target).message().contains(target.programFolder));
    EXPECT_EQ(traces(), before);
}

TEST_P(InstallationTest, AFolderTooLongForTheLastWorkstationIsRefused)
{
    // One letter less, and the local folder of workstation 99 would just fit.
    const QString longest = folder() + '/' + QString(247 - folder().size(), u'x');
    target.programFolder = longest + 'x';
    EXPECT_EQ(install(target, "geheim").message(),
              "Dieser Pfad ist zu lang: " + target.programFolder + "/LOCAL/AP99/");
    EXPECT_EQ(traces(), QStringList());
    target.programFolder = longest;
    EXPECT_TRUE(needsPassword(target));
}

CHILD_PROGRAM(installUntil)
{
    // Dies just before the statement that begins with the third argument, so whatever came earlier
    // has been done and nothing is cleaned up.
    statistics().beforeStatement = [&](const QString& statement) {
        if (statement.startsWith(arguments[2]))
            crashNow();
    };
    const Location program = toLocation(arguments[1]);
    Target target{.programFolder = arguments[0], .server = program.server};
    if (target.server)
        target.server->programSchema = program.schema;
    (void)install(target, "geheim");
}

TEST_P(InstallationTest, ASetUpThatWasKilledIsTakenUpAgain)
{
    const Location program{.server = server, .schema = server ? server->programSchema : ""};
    // Both rounds use the same folder, so the second child already has to take up what the first
    // has left. It dies later, at the first table of the program store.
    for (const char* stage : {R"(UPDATE "sysuser")", R"(CREATE TABLE "syspfade")"}) {
        ChildProcess child("installUntil", {home, toArgument(program), stage});
        ASSERT_EQ(child.exitCode(), -1) << stage;
    }
    // Succeeds without a password and without naming the server: the second child had stored both
    // before it died.
    ASSERT_TRUE(install({.programFolder = home}, {}));
    EXPECT_TRUE(opensWith("geheim"));
    // Two broken runs and a finished one have made one user, not three.
    EXPECT_EQ(openData()->count(db::sysuser), 1);
    EXPECT_EQ(openProgram()->count(db::syspfade), 0);
}

TEST_P(InstallationTest, AnInstallationIsNotMovedToAnotherServer)
{
    ASSERT_TRUE(install(target, "geheim"));
    const QStringList before = traces();
    EXPECT_FALSE(install({.programFolder = home, .server = testServer()}, "geheim"));
    EXPECT_EQ(traces(), before);
    EXPECT_TRUE(opensWith("geheim"));
}

using ServerInstallationTest = InstallationTest;
// The same fixture as a suite of its own, for cases that exist on a server alone.
ON_POSTGRES(ServerInstallationTest);

TEST_P(ServerInstallationTest, AnUnreachableServerLeavesNothing)
{
    Target elsewhere = target;
    // PostgreSQL's client library takes a host that begins with a slash as the folder of a Unix
    // socket. No server listens there, so the connection fails without any network.
    elsewhere.server->host = folder();
    EXPECT_TRUE(needsPassword(elsewhere).message().contains("nicht erreichbar"));
    EXPECT_TRUE(install(elsewhere, "geheim").message().contains("nicht erreichbar"));
    EXPECT_EQ(traces(), QStringList());
}

TEST_P(ServerInstallationTest, ALostProgramFolderIsMadeAgainAroundTheData)
{
    ASSERT_TRUE(install(target, "geheim"));
    const std::vector<Row> before = allRows();
    // On a server the data lies in schemas, so losing the folder does not lose the data. The users
    // are still there, which is why no password is asked for and the new one is ignored.
    QDir(home).removeRecursively();
    EXPECT_FALSE(*needsPassword(target));
    ASSERT_TRUE(install(target, "anders"));
    EXPECT_TRUE(allRows() == before);
}

} // namespace
} // namespace fondara::setup

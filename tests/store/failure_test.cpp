/*
 * Provokes failures such as withdrawn permissions, a full disk, a damaged file and a lost server
 * connection, then checks the kind of error reported and what is stored afterwards. Tests often
 * read back through storedTitles, which opens a connection of its own and so sees only what was
 * committed. Cases that need a user without rights run in child programs, which send one line to
 * the parent. Server tests cut the store's connection from outside it.
 */
#include "store/library_test.h"
#include "store/saved_predicate.h"
#include "support/child_process.h"

#include <QScopeGuard>
#include <QThread>

#include <csignal>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fondara::library {
namespace {

using FailureTest = LibraryTest;
ON_BOTH_ENGINES(FailureTest);

using FileFailureTest = LibraryTest;
ON_SQLITE(FileFailureTest);

// Finds the server process that serves `store`, so that a test can end it and leave the store with
// a dead connection. The number is taken once, while the fixture is built; after a reconnection it
// names a process that is gone, so a test can cut the line only once.
class ServerFailureTest : public LibraryTest
{
protected:
    // The server waits up to 60000 ms for the process to end, so a test's next statement meets a
    // line that is already dead.
    void cutTheLine() { runSql(location, "SELECT pg_terminate_backend(" + m_backend + ", 60000)"); }

private:
    QString ownBackend()
    {
        // While a transaction has written to the table, its process holds a lock on it.
        return store->transaction([&] {
            // The update is there for its lock. The query has to run inside the same transaction,
            // because the lock goes when that ends and no row would name the process.
            store->update(regal, 1, {{regal.wert, 0_eur}});
            return runSql(location, "SELECT pid FROM pg_locks WHERE relation = 'regal'::regclass "
                                    "AND mode = 'RowExclusiveLock'")
                .value(0);
        });
    }

    QString m_backend = ownBackend();
};
ON_POSTGRES(ServerFailureTest);

CHILD_PROGRAM(writeWithoutPermission)
{
    Store::create({.file = arguments[1]}, Place::Local); // loads the driver while it still may
    // Root passes permission checks and could write all the same, so the child gives up its
    // rights. For another user the && skips the call.
    if (geteuid() == 0 && seteuid(65534) != 0)
        throw std::runtime_error("Permissions do not bind root.");
    const auto error = errorOf([&] {
        Store::open(toLocation(arguments[0]), Place::Data)->insert(buch, {{buch.titel, "x"}});
    });
    tellParent(error == Kind::ReadOnly ? "read-only" : "something else");
}

CHILD_PROGRAM(createWithoutPermission)
{
    Store::create({.file = arguments[1]}, Place::Local); // loads the driver while it still may
    if (geteuid() == 0 && seteuid(65534) != 0)
        throw std::runtime_error("Permissions do not bind root.");
    try {
        Store::create({.file = arguments[0]}, Place::Local);
        tellParent("created");
    } catch (const StoreError& error) {
        tellParent(error.detail());
    }
}

TEST_P(FailureTest, AReadOnlyStoreSaysSo)
{
    store.reset();
    if (engine() == Engine::Sqlite) {
        QFile::setPermissions(folder(),
                              QFile::permissions(folder()) | QFile::ExeGroup | QFile::ExeOther);
        QFile::setPermissions(location.file,
                              QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        ChildProcess child("writeWithoutPermission", {location.file, folder() + "/local.db"});
        EXPECT_EQ(child.readLine(), "read-only");
    } else {
        // libpq reads PGOPTIONS when it connects, so it must be set before connect(). The guard
        // clears it at the end of this branch, and storedTitles below gets an ordinary connection.
        qputenv("PGOPTIONS", "-c default_transaction_read_only=on");
        const auto restore = qScopeGuard([] { qunsetenv("PGOPTIONS"); });
        EXPECT_EQ(errorOf([&] { connect()->insert(buch); }), Kind::ReadOnly);
    }
    EXPECT_EQ(storedTitles(), "A B C");
}

/// While it lives, no file of this process grows beyond a megabyte.
auto limitFileSize()
{
    rlimit usual = {};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Only the soft limit falls, to 1 << 20 = 1048576 bytes. The hard limit stays, since a process
    // without privileges could not raise it again and the guard could not restore the old value.
    const rlimit small{.rlim_cur = 1 << 20, .rlim_max = usual.rlim_max};
    // By default this signal ends the process. Ignored, it lets the write fail with an error that
    // the store can report.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    return qScopeGuard([usual] { setrlimit(RLIMIT_FSIZE, &usual); });
}

// One store() carries a changed and a new book. The failure must leave neither stored, and the
// cursor must keep both, so that a second store() succeeds without further input.
TEST_P(FailureTest, AFullDiskStoresNothingAndTheClerkCanTryAgain)
{
    const Selection selection{.nObjId = 1};
    Cursor cursor(buchv, "buchv", store.get(), selection);
    cursor.requery();
    cursor.set(buch.titel, "A2");
    // The text has 2 << 20 = 2097152 characters, twice what limitFileSize lets a file hold, so
    // this row alone hits the limit.
    cursor.append({{buch.titel, "D"}, {buch.info, QString(2 << 20, u'x')}});

    if (engine() == Engine::Sqlite) {
        const auto limit = limitFileSize();
        EXPECT_EQ(errorOf([&] { (void)cursor.store(); }), Kind::DiskFull);
    } else {
        // The server is shared with other tests, so a trigger raises the error for it.
        runSql(location, "CREATE FUNCTION full_disk() RETURNS trigger LANGUAGE plpgsql AS "
                         "'BEGIN RAISE disk_full; END'; CREATE TRIGGER full_disk BEFORE INSERT "
                         "ON buch EXECUTE FUNCTION full_disk()");
        EXPECT_EQ(errorOf([&] { (void)cursor.store(); }), Kind::DiskFull);
        runSql(location, "DROP TRIGGER full_disk ON buch");
    }
    EXPECT_EQ(storedTitles(), "A B C");

    ASSERT_TRUE(cursor.store());
    EXPECT_EQ(storedTitles(), "A2 B C D");
}

TEST_P(FileFailureTest, ADamagedFileIsReportedAndNeverReplaced)
{
    store.reset();
    QFile file(location.file);
    const auto overwriteFrom = [&](qint64 offset) {
        ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.seek(offset));
        file.write(QByteArray(file.size() - offset, '#'));
        file.close();
    };
    // SQLite's header lies in the first 100 bytes and survives, so the file still counts as a
    // database, but a damaged one.
    overwriteFrom(4096);
    const qint64 size = file.size();
    EXPECT_EQ(errorOf([&] { storedTitles(); }), Kind::Damaged);
    EXPECT_EQ(errorOf([&] { Store::create(location, Place::Data); }), Kind::Damaged);

    // Now the header is gone too and the kind changes to Foreign. create() must refuse all the
    // same; the equal size shows that no new store took the file's place.
    overwriteFrom(0);
    EXPECT_EQ(errorOf([&] { Store::create(location, Place::Data); }), Kind::Foreign);
    EXPECT_EQ(file.size(), size);
}

// Clerks who share an embedded installation write with the umask 002: each may write the stores
// that another's workstation made, and the files that SQLite keeps beside them.
TEST_P(FileFailureTest, AStoreTakesTheModeThatTheUmaskLeaves)
{
    // 0666 without 002 is 0664. The mask belongs to the whole process, so the guard puts the old
    // one back.
    const mode_t usual = umask(002);
    const auto restore = qScopeGuard([&] { umask(usual); });
    const QString file = QFileInfo(location.file).absolutePath() + "/shared.db";
    const std::unique_ptr<Store> made = Store::create({.file = file}, Place::Local);
    const QStringList beside = QDir(QFileInfo(file).absolutePath()).entryList({"shared.db*"});
    EXPECT_TRUE(beside.contains("shared.db-wal")) << qPrintable(beside.join(' '));
    for (const QString& name : beside) {
        // Three bits are looked at and two expected: 0664 passes, 0644 fails for want of group
        // write, and 0666 fails because others may write.
        EXPECT_EQ(QFile::permissions(QFileInfo(file).absolutePath() + '/' + name)
                      & (QFile::ReadGroup | QFile::WriteGroup | QFile::WriteOther),
                  QFile::ReadGroup | QFile::WriteGroup)
            << qPrintable(name);
    }
}

struct Notiz : Table
{
    Notiz() : Table("notiz", Place::Local) {}
    Column<int> lfdnr = key("lfdnr");
    Column<QString> text = memo("text");
};
const Notiz notiz;

// A commit of many rows leaves the copying from the log into the file to a thread of its own, which
// must still do it, and once the store is closed the file alone holds every row.
TEST_P(FileFailureTest, ALocalStoresLogReachesItsFileAfterALongCommit)
{
    const QString file = QFileInfo(location.file).absolutePath() + "/local.db";
    std::unique_ptr<Store> local = Store::create({.file = file}, Place::Local);
    local->createTable(notiz);
    const qint64 before = QFileInfo(file).size();
    std::vector<Row> rows;
    // Each text is one ASCII letter repeated, hence 4000 bytes. Number 26 gives 'a', and 1999
    // gives 'x', as 1999 % 26 = 23.
    for (int number = 1; number <= 2000; ++number) {
        Row row(notiz);
        row.set(notiz.lfdnr, number);
        row.set(notiz.text, QString(4000, QChar('a' + number % 26)));
        rows.push_back(std::move(row));
    }
    local->insertAll(notiz, std::move(rows));
    constexpr qint64 written = 2000 * 4000;
    // Waits at most 200 * 50 ms = 10 s. A QFileInfo remembers the size it has read, so each look
    // makes a new one.
    for (int waited = 0; waited < 200 && QFileInfo(file).size() < before + written; ++waited)
        QThread::msleep(50);
    EXPECT_GE(QFileInfo(file).size(), before + written);

    // The last connection to close copies what is left and removes the log, so the reopened store
    // can read the rows only from the file.
    local.reset();
    EXPECT_FALSE(QFileInfo::exists(file + "-wal"));
    local = Store::open({.file = file}, Place::Local);
    EXPECT_EQ(local->count(notiz), 2000);
    EXPECT_EQ(local->value(from(notiz).where(notiz.lfdnr == 1999), notiz.text),
              QString(4000, QChar('a' + 1999 % 26)));
}

TEST_P(FileFailureTest, DamageThatOpeningMissesIsFoundByTheCheck)
{
    store->transaction([&] {
        for (int number = 0; number < 3000; ++number)
            addBook(QString("Band %1").arg(number));
    });
    EXPECT_TRUE(store->isIntact());
    store.reset();

    QFile file(location.file);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    constexpr qint64 page = 4096;
    // Integer division picks the middle page and aligns the offset: 409600 bytes are 100 pages, so
    // page 50 at offset 204800 is overwritten.
    ASSERT_TRUE(file.seek(file.size() / page / 2 * page));
    QByteArray noise(page, 0);
    std::mt19937 draw(14);
    std::ranges::generate(noise, [&] { return char(draw()); });
    file.write(noise);
    file.close();

    // Opening and reading the shelf must succeed although a page is ruined; only isIntact has to
    // notice it.
    const std::unique_ptr<Store> damaged = Store::open(location, Place::Data);
    EXPECT_EQ(damaged->value(from(regal).where(regal.lfdnr == 1), regal.titel), "Oben");
    EXPECT_FALSE(damaged->isIntact());
}

TEST_P(FileFailureTest, AStoreThatCannotBeOpenedSaysWhy)
{
    store.reset();
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(location.file + suffix);
    ASSERT_TRUE(QDir().mkdir(location.file));
    try {
        Store::open(location, Place::Data);
        ADD_FAILURE() << "a folder opened as a store";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.kind(), Kind::CannotOpen);
        EXPECT_TRUE(error.detail().endsWith("Dort liegt ein Ordner.")) << error.what();
    }
}

// A workstation's local folder below a program folder that its network user may not write in.
TEST_P(FileFailureTest, AFolderThatMayNotBeMadeSaysWhere)
{
    const QString shut = folder() + "/LOCAL";
    ASSERT_TRUE(QDir().mkdir(shut));
    const auto readable = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                          | QFile::ReadOther | QFile::ExeOther;
    QFile::setPermissions(folder(),
                          QFile::permissions(folder()) | QFile::ExeGroup | QFile::ExeOther);
    // No write bit is left, not even the owner's, so AP3 cannot be made. The message must name
    // this folder, the nearest that exists, and not the missing one.
    QFile::setPermissions(shut, readable);
    ChildProcess child("createWithoutPermission", {shut + "/AP3/local.db", folder() + "/local.db"});
    const QString detail = child.readLine();
    EXPECT_TRUE(detail.endsWith("Den Ordner gibt es nicht, und in " + shut
                                + " darf dieser Benutzer keinen anlegen."))
        << detail.toStdString();
    EXPECT_FALSE(QFileInfo::exists(shut + "/AP3"));
}

TEST_P(ServerFailureTest, AnUnreachableServerSaysSo)
{
    Location elsewhere = location;
    elsewhere.server->host = folder();
    EXPECT_EQ(errorOf([&] { Store::open(elsewhere, Place::Data); }), Kind::Unreachable);
}

// libpq tries each address in turn, and the cause comes last: the whole answer is shown, with the
// file that names the server.
TEST_P(ServerFailureTest, ARefusedConnectionShowsTheServersWholeAnswerAndWhereItIsNamed)
{
    Server missing = *location.server;
    // libpq tries hosts separated by commas in order. The first has no socket and fails locally;
    // the second is the real server, which refuses the unknown database. Both answers must appear.
    missing.host = folder() + "/fehlt," + missing.host;
    missing.database = "fehlt";
    missing.write(folder());
    const Location named = {.server = Server::read(folder()), .schema = location.schema};
    try {
        Store::open(named, Place::Data);
        ADD_FAILURE() << "a database that does not exist was opened";
    } catch (const StoreError& error) {
        const QString text = error.what();
        EXPECT_EQ(error.kind(), Kind::Unreachable);
        for (const QString& part : QStringList{
                 "Der Datenbankserver ist nicht erreichbar oder lehnt die Anmeldung ab.",
                 "Der Server antwortet:", "/fehlt/.s.PGSQL", "database \"fehlt\" does not exist",
                 "Der Server ist in " + folder() + "/server.ini eingetragen: Rechner "
                     + missing.host + ", Datenbank fehlt, Benutzer fondara."})
            EXPECT_TRUE(text.contains(part)) << qPrintable(part) << '\n' << qPrintable(text);
    }
}

TEST_P(ServerFailureTest, ALineLostInATransactionStoresNothingAndIsOpenedAgain)
{
    const Lock lock = store->tryLock("AP 1");
    EXPECT_EQ(
        errorOf([&] { store->transaction([&] { addBook("x"), cutTheLine(), addBook("y"); }); }),
        Kind::ConnectionLost);
    addBook("D");
    EXPECT_EQ(storedTitles(), "A B C D");
    // The server freed the lock with the process that held it, so the store must have taken it
    // again on reconnecting.
    EXPECT_TRUE(connect()->isLockedByOther("AP 1"));
}

TEST_P(ServerFailureTest, ALineLostWhileCommittingIsNotReportedAsNothingStored)
{
    // Here COMMIT is the first thing to meet the dead line. A client cannot tell then whether the
    // server has committed, so the kind is not ConnectionLost.
    EXPECT_EQ(errorOf([&] { store->transaction([&] { addBook("x"), cutTheLine(); }); }),
              Kind::CommitUnknown);
}

TEST_P(ServerFailureTest, ALineLostWhileIdleGoesUnnoticed)
{
    cutTheLine();
    addBook("D");
    EXPECT_EQ(storedTitles(), "A B C D");
}

TEST_P(ServerFailureTest, AWorkstationWhoseLockWasTakenMeanwhileStops)
{
    const Lock mine = store->tryLock("AP 1");
    cutTheLine();
    const auto other = connect();
    const Lock theirs = other->tryLock("AP 1");
    ASSERT_TRUE(theirs);
    // The second attempt shows that the store keeps refusing after the first error.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_EQ(errorOf([&] { addBook("x"); }), Kind::LocksLost);
}

TEST(SavedPredicate, ADamagedOneIsRefused)
{
    const QString sound = savePredicate(buch.titel == "A" && buch.preis > 1_eur);
    ASSERT_TRUE(loadPredicate(sound, buch));
    EXPECT_FALSE(loadPredicate(sound, regal));
    for (qsizetype length = 1; length < sound.size(); ++length)
        EXPECT_FALSE(loadPredicate(sound.left(length), buch)) << length;

    // Apart from the first, these are valid JSON and must fail on their meaning: a bare field, a
    // text column compared with an integer, a day that does not exist, the lowest 64-bit number,
    // unsuitable operands.
    for (const char* text : {
             "1=1; DROP TABLE buch",
             R"(["field","titel"])",
             R"(["=",["field","titel"],["integer","1"]])",
             R"(["=",["field","datum"],["date","2026-02-30"]])",
             R"(["=",["field","preis"],["money","-9223372036854775808"]])",
             R"(["and",["field","default"]])",
             R"(["exists",["field","default"],["field","default"]])",
             R"(["in",["field","lfdnr"],["field","sb_id"]])",
             R"(["in",["field","lfdnr"],["integer",null]])",
         })
        EXPECT_FALSE(loadPredicate(text, buch)) << text;
}

} // namespace
} // namespace fondara::library

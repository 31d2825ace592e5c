#include "evaluations/logic/evaluation.h"

#include "evaluations/logic/result_table.h"
#include "evaluations/logic/snapshot_files.h"
#include "evaluations/logic/snapshots.h"
#include "evaluations/tables/work_tables.h"
#include "example/example.h"
#include "support/data_test.h"
#include "support/placed_journal.h"
#include "support/snapshot_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QtEndian>

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// Files that any clerk may place beside a day's snapshot, or in its place, while type 1 reads it.

namespace fondara {
namespace {

using db::abfrage;
using db::sysabfragen;

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(bytes) == bytes.size();
}

QByteArray hashOf(const QString& path)
{
    return QCryptographicHash::hash(contentOf(path), QCryptographicHash::Sha256);
}

/// Statements run on a copy of a snapshot, as someone with SQLite's own tools would.
void change(const QString& path, const QStringList& statements)
{
    snapshot::SnapshotFile file(path);
    for (const QString& statement : statements)
        ASSERT_TRUE(file.run(statement)) << qPrintable(statement);
}

/// Opens a named pipe for writing after a while, so that a reader that waits for one ends, and
/// tells whether one waited.
class PipeWatch
{
public:
    explicit PipeWatch(QString pipe) : m_pipe(std::move(pipe))
    {
        m_watch = std::thread([this] {
            for (int tick = 0; tick < 100 && !m_done; ++tick)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (m_done)
                return;
            const int end = ::open(QFile::encodeName(m_pipe).constData(), O_WRONLY | O_NONBLOCK);
            if (end >= 0) {
                m_waited = true;
                ::close(end);
            }
        });
    }
    PipeWatch(const PipeWatch&) = delete;
    ~PipeWatch() { stop(); }

    /// Whether a reader waited on the pipe until the watch let it go.
    bool stop()
    {
        m_done = true;
        if (m_watch.joinable())
            m_watch.join();
        return m_waited;
    }

private:
    QString m_pipe;
    std::thread m_watch;
    std::atomic<bool> m_done = false;
    std::atomic<bool> m_waited = false;
};

/// A day's snapshot of the example data, and type 1 over the period that it ended.
class PlacedSnapshotTest : public DataTest
{
protected:
    PlacedSnapshotTest() : workspace(selection)
    {
        example::fill(*store, example::Size::Demo);
        workspace.attach(Place::Data, Store::open(store->location(), Place::Data));
        local = newLocation();
        workspace.attach(Place::Local, Store::create(local, Place::Local));
        EXPECT_TRUE(saveAuswerteDats(*store, archive.path(), day));
        file = snapshotFile(archive.path(), day, 1);
        intact = contentOf(file);
        pageSize = qFromBigEndian<quint16>(intact.constData() + 16);
        definition = store->transaction([&] {
            return store->insert(sysabfragen, {{sysabfragen.abfr_id, Auswertungstyp::Kreuztabelle},
                                               {sysabfragen.titel, QString("Test")},
                                               {sysabfragen.jahr1, 2024},
                                               {sysabfragen.jahr2, 2026},
                                               {sysabfragen.azrvon, QDate(1990, 1, 1)},
                                               {sysabfragen.azrbis, day},
                                               {sysabfragen.kriterium, Kriterium::Haushaltsjahr},
                                               {sysabfragen.bezug, Kriterium::StatusBaumassnahme}});
        });
        letter = elsewhere.filePath("Brief.txt");
        EXPECT_TRUE(write(letter, "Sehr geehrte Damen und Herren,\n"));
    }

    /// Type 1 over the period, and the first sum of its result.
    Result<Money> evaluate()
    {
        EvaluationRun evaluation{*store,
                                 workspace,
                                 selection,
                                 *store->find(sysabfragen, definition),
                                 archive.path() + "/",
                                 QDate(2026, 6, 15)};
        const Result<> result = runEvaluation(evaluation);
        if (!result)
            return result.failure();
        EXPECT_TRUE(evaluation.readSnapshot);
        Money sum;
        for (const Row& row : workspace.store(Place::Local).rows(abfrage)) {
            if (!row[abfrage.summe])
                sum += row[abfrage.sum1];
        }
        return sum;
    }

    QString refusedBeside(const QString& placed) const
    {
        return "Die Auswertedaten " + QDir::toNativeSeparators(file)
               + " werden nicht gelesen, denn neben ihnen liegt die Datei "
               + QDir::toNativeSeparators(placed)
               + ", die zu keiner fertigen Datensicherung gehört. Bitte lassen Sie sie von Ihrem "
                 "Administrator prüfen und entfernen.";
    }
    QString damaged(const QString& reason) const
    {
        return "Die Auswertedaten " + QDir::toNativeSeparators(file)
               + " sind beschädigt und werden nicht gelesen.\n" + reason;
    }

    const QDate day{2026, 6, 14};
    Workspace workspace;
    Location local;
    QTemporaryDir archive;
    QTemporaryDir elsewhere;
    QString file;
    QString letter;
    QByteArray intact;
    int pageSize = 0;
    int definition = 0;
};
ON_BOTH_ENGINES(PlacedSnapshotTest);

/// What a case places: into the snapshot's folder, and what the run must say.
struct Placed
{
    const char* name;
    std::function<void()> place;
    /// Empty: the intact total.
    std::function<QString()> refusal;
};

TEST_P(PlacedSnapshotTest,
       APlacedFileChangesNothingOutsideTheSnapshotAndGivesTheIntactTotalOrARefusal)
{
    const Result<Money> expected = evaluate();
    ASSERT_TRUE(expected) << qPrintable(expected.message());
    const QString journalFile = file + "-journal";
    const auto besideJournal = [&]() { return refusedBeside(journalFile); };
    const auto foreign = [this](const QString& object) {
        return [this, object]() {
            return damaged("Die Datei enthält mehr, als das Programm schreibt: " + object + ".");
        };
    };
    const std::vector<Placed> cases{
        {"a super-journal naming a file elsewhere",
         [&]() {
             ASSERT_TRUE(
                 write(journalFile, journal(pageSize, int(intact.size() / pageSize), letter)));
         },
         besideJournal},
        {"a super-journal naming the local store",
         [&]() {
             const QString named = local.file.isEmpty() ? letter : local.file;
             ASSERT_TRUE(
                 write(journalFile, journal(pageSize, int(intact.size() / pageSize), named)));
         },
         besideJournal},
        {"a journal that cuts the file to one page",
         [&]() { ASSERT_TRUE(write(journalFile, journal(pageSize, 1))); }, besideJournal},
        {"a journal with the pages of a copy of doubled amounts",
         [&]() {
             const QString copy = elsewhere.filePath("doubled.db");
             ASSERT_TRUE(write(copy, intact));
             change(copy, {"UPDATE AWT1 SET betrag2 = betrag2 * 2, betrag6 = betrag6 * 2"});
             snapshot::SnapshotFile changing(copy);
             ASSERT_TRUE(changing.run("PRAGMA cache_size = 1") && changing.run("BEGIN")
                         && changing.run("UPDATE AWT1 SET ort = zeroblob(900)"));
             ASSERT_TRUE(QFile::copy(copy + "-journal", journalFile));
             changing.run("ROLLBACK");
         },
         besideJournal},
        {"a named pipe as journal",
         [&]() { ASSERT_EQ(mkfifo(QFile::encodeName(journalFile).constData(), 0600), 0); },
         besideJournal},
        {"a folder as journal", [&]() { ASSERT_TRUE(QDir().mkdir(journalFile)); }, besideJournal},
        {"a link to a journal elsewhere",
         [&]() {
             const QString cutting = elsewhere.filePath("cutting-journal");
             ASSERT_TRUE(write(cutting, journal(pageSize, 1)));
             ASSERT_TRUE(QFile::link(cutting, journalFile));
         },
         besideJournal},
        {"a log", [&]() { ASSERT_TRUE(write(file + "-wal", QByteArray(4096, 'w'))); },
         [&]() { return refusedBeside(file + "-wal"); }},
        {"shared memory of another snapshot",
         [&]() { ASSERT_TRUE(write(snapshotFile(archive.path(), day, 3) + "-shm", "s")); },
         [&]() { return refusedBeside(snapshotFile(archive.path(), day, 3) + "-shm"); }},
        {"a stale index over amounts a hundred times as large, favoured by statistics",
         [&]() {
             change(file,
                    {"CREATE TABLE x AS SELECT hhj_id, fiphase, betrag2 * 100 AS betrag2, "
                     "betrag6 * 100 AS betrag6 FROM AWT1",
                     "CREATE INDEX xi ON x (hhj_id, fiphase, betrag2, betrag6)",
                     "CREATE INDEX stale ON AWT1 (hhj_id, fiphase, betrag2, betrag6)", "ANALYZE",
                     "PRAGMA writable_schema = ON",
                     "UPDATE sqlite_master SET rootpage = (SELECT rootpage FROM sqlite_master "
                     "WHERE name = 'xi') WHERE name = 'stale'",
                     "DELETE FROM sqlite_master WHERE name IN ('x', 'xi')"});
         },
         foreign("den Index »stale«")},
        {"a view beside the tables", [&]() { change(file, {"CREATE VIEW more AS SELECT 1"}); },
         foreign("die Sicht »more«")},
        {"a trigger",
         [&]() { change(file, {"CREATE TRIGGER again AFTER UPDATE ON AWT1 BEGIN SELECT 1; END"}); },
         foreign("den Trigger »again«")},
        {"a virtual table over a view without end in the table's place",
         [&]() {
             change(file, {"DROP TABLE AWT1",
                           "CREATE VIRTUAL TABLE AWT1 USING fts5(lfdnr, content = 'endless', "
                           "content_rowid = 'lfdnr')",
                           "CREATE VIEW endless AS WITH RECURSIVE n(lfdnr) AS (SELECT 1 UNION ALL "
                           "SELECT lfdnr + 1 FROM n) SELECT lfdnr FROM n"});
         },
         foreign("die virtuelle Tabelle »AWT1«")},
        {"a text of two million characters",
         [&]() {
             change(file, {"UPDATE AWT1 SET ort = printf('%.*c', 2000000, 'x') WHERE rowid = 3"});
         },
         [&]() {
             return damaged(
                 "Eine Zeile der Tabelle »AWT1« ist weit größer, als das Programm sie schreibt.");
         }},
        {"a generated column in place of an amount",
         [&]() {
             change(file, {"ALTER TABLE AWT1 RENAME COLUMN betrag2 TO kept",
                           "ALTER TABLE AWT1 ADD COLUMN betrag2 INTEGER GENERATED ALWAYS AS "
                           "(kept * 2) VIRTUAL"});
         },
         [&]() {
             return damaged("Die Spalte »betrag2« der Tabelle »AWT1« ist anders angelegt, als das "
                            "Programm sie schreibt.");
         }},
    };
    const QByteArray letterHash = hashOf(letter);
    for (const Placed& placed : cases) {
        SCOPED_TRACE(placed.name);
        placed.place();
        const QByteArray snapshotHash = hashOf(file);
        const QFileInfo journalInfo(journalFile);
        std::optional<PipeWatch> watch;
        if (journalInfo.exists() && !journalInfo.isFile() && !journalInfo.isDir())
            watch.emplace(journalFile);
        const Result<Money> total = evaluate();
        if (watch) {
            EXPECT_FALSE(watch->stop()) << "the run waited for the pipe";
        }
        if (placed.refusal) {
            EXPECT_EQ(total.message(), placed.refusal());
        } else {
            EXPECT_EQ(total ? *total : Money(), *expected) << qPrintable(total.message());
        }
        EXPECT_EQ(hashOf(letter), letterHash);
        EXPECT_EQ(hashOf(file), snapshotHash);
        if (engine() == Engine::Sqlite) {
            EXPECT_TRUE(QFileInfo(local.file).isFile() && workspace.store(Place::Local).isIntact());
        }

        for (const QString& name :
             QDir(QFileInfo(file).path())
                 .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            if (name.contains('-')) {
                const QString path = QFileInfo(file).path() + "/" + name;
                if (!QFile::remove(path))
                    QDir(path).removeRecursively();
            }
        }
        ASSERT_TRUE(write(file, intact));
    }
    const Result<Money> after = evaluate();
    EXPECT_EQ(after ? *after : Money(), *expected) << qPrintable(after.message());
}

TEST_P(PlacedSnapshotTest, ASnapshotSwappedWhileItIsReadGivesTheIntactTotalOrIsRefused)
{
    const Result<Money> expected = evaluate();
    ASSERT_TRUE(expected) << qPrintable(expected.message());
    // Two files renamed in turn into the snapshot's place: the intact one, and one whose amounts
    // no sum could hold.
    const QString good = elsewhere.filePath("good.db");
    const QString bad = elsewhere.filePath("bad.db");
    ASSERT_TRUE(write(good, intact) && write(bad, intact));
    change(bad, {"UPDATE AWT1 SET betrag2 = 900000000000000000"});
    std::atomic<bool> done = false;
    std::thread swapping([&] {
        const QByteArray target = QFile::encodeName(file);
        const QByteArray turn = QFile::encodeName(file + ".turn");
        for (int n = 0; !done; ++n) {
            const QString from = n % 2 == 0 ? bad : good;
            ::link(QFile::encodeName(from).constData(), turn.constData());
            ::rename(turn.constData(), target.constData());
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    const QString tooLarge = damaged("Ein Wert der Spalte »betrag2« ist zu groß.");
    int intactRuns = 0, refusals = 0;
    for (int run = 0; run < 30; ++run) {
        try {
            const Result<Money> total = evaluate();
            if (total && *total == *expected)
                ++intactRuns;
            else if (!total && total.message() == tooLarge)
                ++refusals;
            else
                ADD_FAILURE() << "run " << run << ": "
                              << qPrintable(total ? QString::number(total->scaled())
                                                  : total.message());
        } catch (const std::exception& error) {
            ADD_FAILURE() << "run " << run << ": " << error.what();
        }
    }
    done = true;
    swapping.join();
    EXPECT_EQ(intactRuns + refusals, 30);
}

} // namespace
} // namespace fondara

#include "evaluations/logic/snapshots.h"

#include "desktop/files.h"
#include "objects/tables/objects.h"
#include "support/data_test.h"
#include "support/full_disk.h"
#include "support/placed_journal.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <sys/stat.h>

namespace fondara {
namespace {

/// Snapshots of two days: one in the present layout, one of an older one without the building
/// category.
class SnapshotRepairTest : public DataTest
{
protected:
    SnapshotRepairTest()
    {
        objnr = store->insert(
            db::objekte, {{db::objekte.geb_id, 4711}, {db::objekte.gkat_id, Gebaeudekategorie::B}});
        EXPECT_TRUE(saveAuswerteDats(*store, archive.path(), newer));
        EXPECT_TRUE(saveAuswerteDats(*store, archive.path(), older));
        dropCategory(snapshotFile(archive.path(), older, 1));
    }

    /// Rewrites a file as an older program wrote it: without `gkat_id`, and with a row of the
    /// object whose building data is still empty.
    void dropCategory(const QString& file)
    {
        change(file,
               {"ALTER TABLE AWT1 DROP COLUMN gkat_id", "DELETE FROM layout WHERE name = 'gkat_id'",
                QString("INSERT INTO AWT1 (lfdnr, obj_id, geb_id) VALUES (1, %1, 0)").arg(objnr)});
    }

    /// A row that no live data gives, so that a set written anew is told from the older one.
    void addMarkedRow(const QString& file)
    {
        change(file, {"INSERT INTO AWT1 (lfdnr) VALUES (-1)"});
    }

    static void change(const QString& file, const QStringList& statements)
    {
        {
            QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "older");
            database.setDatabaseName(file);
            ASSERT_TRUE(database.open());
            QSqlQuery query(database);
            for (const QString& statement : statements)
                ASSERT_TRUE(query.exec(statement)) << qPrintable(statement);
        }
        QSqlDatabase::removeDatabase("older");
    }

    /// The first `count` cells of each row of the day's AWT1, in the order of the file.
    QStringList rowsOf(QDate day, int count) const
    {
        QStringList rows;
        {
            QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "rows");
            database.setDatabaseName(snapshotFile(archive.path(), day, 1));
            EXPECT_TRUE(database.open());
            QSqlQuery query(database);
            EXPECT_TRUE(query.exec("SELECT * FROM AWT1 ORDER BY rowid"));
            while (query.next()) {
                QStringList cells;
                for (int n = 0; n < count; ++n)
                    cells << (query.isNull(n) ? "null" : query.value(n).toString());
                rows << cells.join('|');
            }
        }
        QSqlDatabase::removeDatabase("rows");
        return rows;
    }

    QStringList columnsOf(QDate day) const
    {
        return snapshotColumns(snapshotFile(archive.path(), day, 1));
    }

    QTemporaryDir archive;
    const QDate today{2026, 6, 15};
    const QDate newer{2026, 6, 10};
    const QDate older{2022, 3, 1};
    int objnr = 0;
};
ON_SQLITE(SnapshotRepairTest);

TEST_P(SnapshotRepairTest, RebuildingToTheLayoutWithoutCategoryLeavesNewerTablesAlone)
{
    ASSERT_EQ(columnsOf(newer).size(), 44);
    ASSERT_EQ(columnsOf(older).size(), 43);
    // The older table has the count of that layout already; the newer one must keep its category.
    EXPECT_EQ(korrarchv1(archive.path(), today), 0);
    EXPECT_TRUE(columnsOf(newer).contains("gkat_id"));

    // Adding the category rebuilds the older table, with the category last, and nothing else.
    const QStringList rows = rowsOf(older, 43);
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(korrarchv3(archive.path(), today), 1);
    EXPECT_EQ(columnsOf(older).size(), 44);
    EXPECT_EQ(columnsOf(older).last(), "gkat_id");
    EXPECT_EQ(rowsOf(older, 43), rows) << "every row keeps its values";
    EXPECT_NE(columnsOf(newer).last(), "gkat_id")
        << "a table in the present layout is left as it is";
    EXPECT_FALSE(QFile::exists(snapshotFile(archive.path(), older, 1) + ".part"));
}

TEST_P(SnapshotRepairTest, FillingTakesTheBuildingDataOfTheObjects)
{
    ASSERT_EQ(korrarchv3(archive.path(), today), 1);
    EXPECT_GE(korrarchv2(*store, archive.path(), today), 1);
    EXPECT_GE(korrarchv4(*store, archive.path(), today), 1);
    QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "check");
    database.setDatabaseName(snapshotFile(archive.path(), older, 1));
    ASSERT_TRUE(database.open());
    QSqlQuery query(database);
    ASSERT_TRUE(
        query.exec(QString("SELECT geb_id, gkat_id FROM AWT1 WHERE obj_id = %1").arg(objnr)));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toInt(), 4711);
    EXPECT_EQ(query.value(1).toInt(), 2);
    database.close();
    database = {};
    QSqlDatabase::removeDatabase("check");
}

TEST_P(SnapshotRepairTest, AFileWithAViewOrATriggerOrAPipeInItsPlaceIsLeftAlone)
{
    // A view without end in place of the older table, and a trigger without end on the newer.
    const QString olderFile = snapshotFile(archive.path(), older, 1);
    const QString newerFile = snapshotFile(archive.path(), newer, 1);
    change(olderFile,
           {"DROP TABLE AWT1", "CREATE VIEW AWT1 AS WITH RECURSIVE n(lfdnr) AS (SELECT 1 UNION ALL "
                               "SELECT lfdnr + 1 FROM n) SELECT lfdnr, lfdnr AS obj_id FROM n"});
    change(newerFile, {"CREATE TABLE grows (x)",
                       "CREATE TRIGGER grow AFTER UPDATE ON AWT1 BEGIN INSERT INTO grows WITH "
                       "RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT x FROM "
                       "n; END"});
    const auto contentOf = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // A named pipe in a table's place would keep the repair waiting for ever.
    const QString pipe = snapshotFile(archive.path(), newer, 2);
    ASSERT_TRUE(QFile::remove(pipe));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QByteArray olderBefore = contentOf(olderFile);
    const QByteArray newerBefore = contentOf(newerFile);
    EXPECT_TRUE(columnsOf(older).isEmpty());
    EXPECT_TRUE(columnsOf(newer).isEmpty());
    EXPECT_EQ(korrarchv3(archive.path(), today), 0);
    EXPECT_EQ(korrarchv1(archive.path(), today), 0);
    // The other tables of both days are filled.
    const int others = 2 * int(snapshotNumbers().size() - 1) - 1;
    EXPECT_EQ(korrarchv2(*store, archive.path(), today), others);
    EXPECT_EQ(korrarchv4(*store, archive.path(), today), others);
    EXPECT_EQ(contentOf(olderFile), olderBefore);
    EXPECT_EQ(contentOf(newerFile), newerBefore);
}

TEST_P(SnapshotRepairTest, ADayWithAJournalBesideItsFilesIsLeftAloneByEveryRepair)
{
    const auto contentOf = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // Played back, one would delete a letter elsewhere, the other cut the older table to a page.
    const QTemporaryDir elsewhere;
    const QString letter = elsewhere.filePath("Brief.txt");
    {
        QFile file(letter);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("Sehr geehrte Damen") > 0);
    }
    const QString newerFile = snapshotFile(archive.path(), newer, 2);
    const QString olderFile = snapshotFile(archive.path(), older, 1);
    const int pageSize = qFromBigEndian<quint16>(contentOf(olderFile).constData() + 16);
    const std::vector<std::pair<QString, QByteArray>> journals{
        {newerFile + "-journal",
         journal(pageSize, int(contentOf(newerFile).size() / pageSize), letter)},
        {olderFile + "-journal", journal(pageSize, 1)},
    };
    for (const auto& [path, bytes] : journals) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    const QByteArray newerBefore = contentOf(newerFile);
    const QByteArray olderBefore = contentOf(olderFile);
    QStringList shown;
    const auto progress = [&](const QString& text) { shown << text; };
    EXPECT_EQ(korrarchv3(archive.path(), today, progress), 0);
    EXPECT_EQ(korrarchv1(archive.path(), today, progress), 0);
    EXPECT_EQ(korrarchv2(*store, archive.path(), today, progress), 0);
    EXPECT_EQ(korrarchv4(*store, archive.path(), today, progress), 0);
    EXPECT_TRUE(QFile::exists(letter));
    EXPECT_EQ(contentOf(newerFile), newerBefore);
    EXPECT_EQ(contentOf(olderFile), olderBefore);
    for (const auto& [path, bytes] : journals) {
        const QString folder = QFileInfo(path).path();
        EXPECT_TRUE(shown.contains("Die Auswertedaten in " + QDir::toNativeSeparators(folder)
                                   + " werden nicht angepasst, denn dort liegt die Datei "
                                   + QDir::toNativeSeparators(path)
                                   + ", die zu keiner fertigen Datensicherung gehört."))
            << qPrintable(shown.join('\n'));
    }
}

// Clerks who share an installation write with the umask 002, so that each may change what the
// others wrote: the day's snapshots, a repaired table, and a picture taken into the archive.
TEST_P(SnapshotRepairTest, WhatOneClerkWritesTheOthersMayChangeAsTheUmaskAllows)
{
    const mode_t usual = umask(002);
    const auto restore = qScopeGuard([&] { umask(usual); });
    const QDate day{2026, 6, 12};
    ASSERT_TRUE(saveAuswerteDats(*store, archive.path(), day));
    ASSERT_EQ(korrarchv3(archive.path(), today), 1);
    const QString picture = archive.filePath("private.png");
    {
        QFile mine(picture);
        ASSERT_TRUE(mine.open(QIODevice::WriteOnly) && mine.write("PNG") == 3);
    }
    ASSERT_TRUE(QFile::setPermissions(picture, QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(desktop::copyFile(picture, archive.filePath("archived.png")));

    QStringList files = desktop::filesIn(snapshotFolder(archive.path(), day));
    ASSERT_EQ(files.size(), qsizetype(snapshotNumbers().size()));
    files << snapshotFile(archive.path(), older, 1) << archive.filePath("archived.png");
    for (const QString& file : files) {
        EXPECT_EQ(QFile::permissions(file)
                      & (QFile::ReadGroup | QFile::WriteGroup | QFile::WriteOther),
                  QFile::ReadGroup | QFile::WriteGroup)
            << qPrintable(file);
    }
}

TEST_P(SnapshotRepairTest, ASetThatCannotBeCompletedLeavesTheOlderOneAsItWas)
{
    const auto contents = [&] {
        std::map<int, QByteArray> all;
        for (const int number : snapshotNumbers()) {
            QFile file(snapshotFile(archive.path(), newer, number));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << number;
            all[number] = file.readAll();
        }
        return all;
    };
    const auto marked = [&] {
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "marked");
        database.setDatabaseName(snapshotFile(archive.path(), newer, 1));
        EXPECT_TRUE(database.open());
        QSqlQuery query(database);
        EXPECT_TRUE(query.exec("SELECT count(*) FROM AWT1 WHERE lfdnr = -1") && query.next());
        const int count = query.value(0).toInt();
        query = QSqlQuery();
        database.close();
        database = {};
        QSqlDatabase::removeDatabase("marked");
        return count;
    };
    addMarkedRow(snapshotFile(archive.path(), newer, 1));
    const auto before = contents();

    const QString blocked = snapshotFolder(archive.path(), newer) + ".part";
    // A disk that cannot hold the new set leaves neither it nor its folder.
    {
        const FullDisk full(4096);
        EXPECT_FALSE(saveAuswerteDats(*store, archive.path(), newer));
    }
    EXPECT_FALSE(QFileInfo::exists(blocked)) << "the new set's folder is removed";
    EXPECT_EQ(contents(), before);

    EXPECT_TRUE(saveAuswerteDats(*store, archive.path(), newer));
    EXPECT_FALSE(QFileInfo::exists(blocked)) << "no part is left behind";
    EXPECT_EQ(marked(), 0) << "the whole set is new";
}

} // namespace
} // namespace fondara

#include "evaluations/logic/snapshots.h"

#include "evaluations/logic/snapshot_files.h"

#include "desktop/files.h"
#include "objects/tables/objects.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTemporaryDir>

// The repairs of snapshot files written in an older layout.

namespace fondara {

using namespace snapshot;

namespace {

void walk(const QString& archiveFolder, QDate from, QDate today,
          const std::function<void(int number, const QString& path)>& action)
{
    for (QDate day = from; day <= today; day = day.addDays(1)) {
        if (!QFileInfo(desktop::replacedFolder(snapshotFolder(archiveFolder, day))).isDir())
            continue;
        for (int number = 1; number <= 7; ++number) {
            const QString path = readableFile(archiveFolder, day, number);
            // A named pipe in a file's place would keep the repair waiting.
            if (number != 6 && desktop::fileExists(path))
                action(number, path);
        }
    }
}

/// The present layout of a table with `gkat_id` last, or without it.
std::vector<FileColumn> repairLayout(int number, bool withCategory)
{
    std::vector<FileColumn> columns;
    for (const FileColumn& column : fileColumns(layoutOf(number).columns)) {
        if (column.name != "gkat_id")
            columns.push_back(column);
    }
    if (withCategory)
        columns.push_back({"gkat_id", 'I', 0, 0});
    return columns;
}

/// Rebuilds a file to `target`, column by column by name: a column that the file lacks is left
/// empty. The rows go from the old file to the new one inside SQLite, never all in memory.
bool rebuild(const QString& path, int number, const std::vector<FileColumn>& target)
{
    const QString table = "AWT" + QString::number(number);
    const QStringList described = snapshotColumns(path);
    if (described.isEmpty())
        return false;
    // Written in a folder of its own beside it, which nobody else may enter, then moved in.
    const QTemporaryDir privateFolder(path + ".part");
    if (!privateFolder.isValid())
        return false;
    const QString part = privateFolder.filePath(QFileInfo(path).fileName());
    desktop::fileStep("write", part);
    const auto written = [&] {
        SqliteFile file(part);
        const Attached attached(file, path, "old");
        if (!attached)
            return false;
        // The columns that the old table has, of those its layout names.
        QStringList present;
        {
            const SqliteStatement old(file, "SELECT * FROM old.\"" + table + "\"");
            if (!old.isPrepared())
                return false;
            for (int index = 0; index < sqlite3_column_count(old.handle()); ++index)
                present << QString::fromUtf8(sqlite3_column_name(old.handle(), index));
        }
        QStringList names, cells;
        for (const FileColumn& column : target) {
            names << "\"" + column.name + "\"";
            const bool has = described.contains(column.name, Qt::CaseInsensitive)
                             && present.contains(column.name, Qt::CaseInsensitive);
            cells << (has ? "\"" + column.name + "\"" : "NULL");
        }
        if (!file.run("PRAGMA synchronous = FULL") || !file.run("BEGIN"))
            return false;
        auto rollBack = qScopeGuard([&] { file.run("ROLLBACK"); });
        if (!createTables(file, "main", table, target)
            || !file.run("INSERT INTO main.\"" + table + "\" (" + names.join(", ") + ") SELECT "
                         + cells.join(", ") + " FROM old.\"" + table + "\" ORDER BY rowid")
            || !file.run("COMMIT"))
            return false;
        rollBack.dismiss();
        return true;
    };
    if (written() && desktop::replaceFile(part, path))
        return true;
    QFile::remove(part);
    return false;
}

int rebuildAll(const QString& archiveFolder, QDate from, QDate today, bool withCategory,
               const std::function<void(const QString&)>& progress)
{
    int changed = 0;
    walk(archiveFolder, from, today, [&](int number, const QString& path) {
        if (progress)
            progress(QDir::toNativeSeparators(path));
        const QStringList present = snapshotColumns(path);
        const std::vector<FileColumn> target = repairLayout(number, withCategory);
        if (present.size() == qsizetype(target.size()))
            return;
        // A table that has the category already is newer than the layout without it.
        if (!withCategory && present.contains("gkat_id", Qt::CaseInsensitive))
            return;
        if (rebuild(path, number, target))
            ++changed;
    });
    return changed;
}

int fillAll(Store& data, const QString& archiveFolder, QDate first, QDate today,
            const Field& objectColumn, const QString& name,
            const std::function<void(const QString&)>& progress)
{
    const Expr<int> objectValue{Term(objectColumn)};
    std::vector<std::pair<int, int>> values;
    for (const auto& [objnr, value] :
         data.list(from(db::objekte).where(objectValue > 0), db::objekte.objnr, objectValue))
        values.emplace_back(objnr, value);
    int changed = 0;
    walk(archiveFolder, first, today, [&](int number, const QString& path) {
        if (progress)
            progress(QDir::toNativeSeparators(path));
        if (!snapshotColumns(path).contains(name, Qt::CaseInsensitive))
            return;
        SnapshotFile file(path);
        QSqlDatabase database = file.database();
        QSqlQuery update(database);
        bool ok = file.isOpen() && database.transaction()
                  && update.prepare("UPDATE \"AWT" + QString::number(number) + "\" SET \"" + name
                                    + "\" = ? WHERE obj_id = ?");
        for (size_t n = 0; ok && n < values.size(); ++n) {
            update.bindValue(0, values[n].second);
            update.bindValue(1, values[n].first);
            ok = update.exec();
        }
        if (ok && database.commit())
            ++changed;
    });
    return changed;
}

} // namespace

int korrarchv1(const QString& archiveFolder, QDate today,
               const std::function<void(const QString&)>& progress)
{
    return rebuildAll(archiveFolder, QDate(2021, 7, 1), today, false, progress);
}

int korrarchv2(Store& data, const QString& archiveFolder, QDate today,
               const std::function<void(const QString&)>& progress)
{
    return fillAll(data, archiveFolder, QDate(2021, 7, 1), today, db::objekte.geb_id, "geb_id",
                   progress);
}

int korrarchv3(const QString& archiveFolder, QDate today,
               const std::function<void(const QString&)>& progress)
{
    return rebuildAll(archiveFolder, QDate(2020, 1, 1), today, true, progress);
}

int korrarchv4(Store& data, const QString& archiveFolder, QDate today,
               const std::function<void(const QString&)>& progress)
{
    return fillAll(data, archiveFolder, QDate(2021, 1, 1), today, db::objekte.gkat_id, "gkat_id",
                   progress);
}

} // namespace fondara

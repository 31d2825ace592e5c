#include "evaluations/logic/snapshots.h"

#include "evaluations/logic/snapshot_files.h"

#include "desktop/files.h"
#include "objects/tables/objects.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

// The repairs of snapshot files written in an older layout.

namespace fondara {

using namespace snapshot;

namespace {

/// Each file of each day, but for a day whose folder holds a journal, a log or shared memory of
/// SQLite's beside its files: none belongs to a finished snapshot, and the day is left as it is.
void walk(const QString& archiveFolder, QDate from, QDate today,
          const std::function<void(const QString&)>& progress,
          const std::function<void(int number, const QString& path)>& action)
{
    for (QDate day = from; day <= today; day = day.addDays(1)) {
        const QString folder = desktop::replacedFolder(snapshotFolder(archiveFolder, day));
        if (!QFileInfo(folder).isDir())
            continue;
        if (const std::optional<QString> stray = strayBeside(folder)) {
            if (progress)
                progress("Die Auswertedaten in " + QDir::toNativeSeparators(folder)
                         + " werden nicht angepasst, denn dort liegt die Datei "
                         + QDir::toNativeSeparators(*stray)
                         + ", die zu keiner fertigen Datensicherung gehört.");
            continue;
        }
        for (int number = 1; number <= 7; ++number) {
            const QString path = readableFile(archiveFolder, day, number);
            // A named pipe in a file's place would keep the repair waiting.
            if (number != 6 && desktop::fileExists(path)) {
                if (progress)
                    progress(QDir::toNativeSeparators(path));
                action(number, path);
            }
        }
    }
}

QString quotedName(const QString& name)
{
    return '"' + QString(name).replace('"', "\"\"") + '"';
}

/// The layout of a file as it describes itself; empty when it cannot be read, or holds other
/// than the program writes.
std::vector<FileColumn> fileLayout(const QString& path, int number)
{
    std::vector<FileColumn> columns;
    const SqliteFile file(path, SqliteFile::Placed{});
    if (!file.isOpen() || !declaredTables(file, "AWT" + QString::number(number)).refusal.isEmpty())
        return columns;
    SqliteStatement layout(file, "SELECT name, kind, width, places FROM layout ORDER BY position");
    while (layout.isPrepared() && layout.next()) {
        const auto* kind = reinterpret_cast<const char*>(sqlite3_column_text(layout.handle(), 1));
        columns.push_back({QString::fromUtf8(reinterpret_cast<const char*>(
                               sqlite3_column_text(layout.handle(), 0))),
                           kind ? kind[0] : '\0', sqlite3_column_int(layout.handle(), 2),
                           sqlite3_column_int(layout.handle(), 3)});
    }
    return columns;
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

/// What a repair changes in the new table `table` of `file` before it is committed.
using Amendment = std::function<bool(SqliteFile& file, const QString& table)>;

/// Rebuilds a file to `target` in a new file beside it, which then takes its place: column by
/// column by name, a column that the file lacks left empty. The old file is read once, through
/// one handle, as one that anyone may have placed: it is never written, and no journal beside
/// it is played back. The rows go one by one, never all in memory.
bool rebuild(const QString& path, int number, const std::vector<FileColumn>& target,
             const Amendment& amend = {})
{
    const QString table = "AWT" + QString::number(number);
    const SqliteFile old(path, SqliteFile::Placed{});
    if (!old.isOpen())
        return false;
    const DeclaredTables declared = declaredTables(old, table);
    if (!declared.refusal.isEmpty())
        return false;
    QStringList described;
    {
        SqliteStatement layout(old, "SELECT name FROM layout");
        while (layout.isPrepared() && layout.next())
            described << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(layout.handle(), 0)));
    }
    // The columns that the old table has, of those its layout names.
    QStringList names, cells, marks;
    for (const FileColumn& column : target) {
        names << quotedName(column.name);
        marks << "?";
        const bool has = described.contains(column.name, Qt::CaseInsensitive)
                         && std::ranges::any_of(declared.columns, [&](const DeclaredColumn& d) {
                                return d.name.compare(column.name, Qt::CaseInsensitive) == 0;
                            });
        cells << (has ? quotedName(column.name) : "NULL");
    }
    SqliteStatement rows(old, "SELECT " + cells.join(", ") + " FROM " + quotedName(table)
                                  + " ORDER BY rowid");
    if (!rows.isPrepared())
        return false;
    // Written in a folder of its own beside it, which nobody else may enter, then moved in.
    const QTemporaryDir privateFolder(path + ".part");
    if (!privateFolder.isValid())
        return false;
    const QString part = privateFolder.filePath(QFileInfo(path).fileName());
    desktop::fileStep("write", part);
    const auto written = [&] {
        SqliteFile file(part);
        if (!file.isOpen() || !file.run("PRAGMA synchronous = FULL") || !file.run("BEGIN"))
            return false;
        auto rollBack = qScopeGuard([&] { file.run("ROLLBACK"); });
        if (!createTables(file, "main", table, target))
            return false;
        SqliteStatement insert(file, "INSERT INTO main." + quotedName(table) + " ("
                                         + names.join(", ") + ") VALUES (" + marks.join(", ")
                                         + ")");
        if (!insert.isPrepared())
            return false;
        while (rows.next()) {
            for (int n = 0; n < int(target.size()); ++n)
                insert.bindValue(n + 1, sqlite3_column_value(rows.handle(), n));
            if (!insert.step())
                return false;
        }
        if (!rows.isDone() || (amend && !amend(file, table)) || !file.run("COMMIT"))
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
    walk(archiveFolder, from, today, progress, [&](int number, const QString& path) {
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

/// Fills `name` from the objects, in a new file in the file's own layout, which then takes its
/// place.
int fillAll(Store& data, const QString& archiveFolder, QDate first, QDate today,
            const Field& objectColumn, const QString& name,
            const std::function<void(const QString&)>& progress)
{
    const Expr<int> objectValue{Term(objectColumn)};
    std::vector<std::pair<int, int>> values;
    for (const auto& [objnr, value] :
         data.list(from(db::objekte).where(objectValue > 0), db::objekte.objnr, objectValue))
        values.emplace_back(objnr, value);
    const auto fill = [&](SqliteFile& file, const QString& table) {
        SqliteStatement update(file, "UPDATE main." + quotedName(table) + " SET " + quotedName(name)
                                         + " = ? WHERE obj_id = ?");
        if (!update.isPrepared())
            return false;
        for (const auto& [objnr, value] : values) {
            update.bindInteger(1, value);
            update.bindInteger(2, objnr);
            if (!update.step())
                return false;
        }
        return true;
    };
    int changed = 0;
    walk(archiveFolder, first, today, progress, [&](int number, const QString& path) {
        const std::vector<FileColumn> own = fileLayout(path, number);
        const bool has = std::ranges::any_of(own, [&](const FileColumn& column) {
            return column.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (has && rebuild(path, number, own, fill))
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

#include "evaluations/logic/snapshots.h"

#include "evaluations/logic/snapshot_files.h"

#include "desktop/files.h"
#include "objects/tables/objects.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>

#include <sqlite3.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <future>
#include <mutex>
#include <thread>

namespace fondara {

using namespace snapshot;

namespace {

/// A value as the files keep it in `column`.
void bindCell(SqliteStatement& statement, int position, const Value& value,
              const SnapshotColumn& column)
{
    if (value.isNull())
        return statement.bindNull(position);
    switch (value.type()) {
    case Type::Flag:
        return statement.bindInteger(position, value.as<bool>() ? 1 : 0);
    case Type::Money:
        return statement.bindInteger(
            position,
            arithmetic::divideRounded(value.as<Money>().scaled() * powerOfTen(column.places), 100));
    case Type::Date:
        return statement.bindText(position, value.as<QDate>().toString(Qt::ISODate));
    case Type::Text:
        return statement.bindText(position, cutText(value.as<QString>(), column.width));
    default:
        return statement.bindInteger(position, value.as<int>());
    }
}

/// A value to sort by, in the order of the data store: texts whole and by their bytes.
void bindKey(SqliteStatement& statement, int position, const Value& value)
{
    if (value.isNull())
        return statement.bindNull(position);
    switch (value.type()) {
    case Type::Integer:
        return statement.bindInteger(position, value.as<int>());
    case Type::Flag:
        return statement.bindInteger(position, value.as<bool>() ? 1 : 0);
    case Type::Money:
        return statement.bindInteger(position, value.as<Money>().scaled());
    case Type::Decimal:
        return statement.bindInteger(position, value.as<Decimal>().scaled());
    case Type::Date:
        return statement.bindText(position, value.as<QDate>().toString(Qt::ISODate));
    case Type::DateTime:
        return statement.bindText(position,
                                  value.as<QDateTime>().toString(u"yyyy-MM-dd'T'HH:mm:ss"));
    case Type::Text:
        return statement.bindText(position, value.as<QString>());
    }
}

/// The columns of the scratch table: each cell that some file keeps, once, and each sort key.
class StagedColumns
{
public:
    struct Cell
    {
        const SnapshotColumn* column;
        size_t output;   ///< of the live source
        bool isPostcode; ///< the value of the object's postcode
    };

    explicit StagedColumns(const EvaluationSource& source) : m_source(source)
    {
        for (const SnapshotLayout& layout : layouts()) {
            for (const SnapshotColumn& column : layout.columns) {
                if (cellOf(column) < 0) {
                    const bool isPostcode = qstrcmp(column.name, "plz") == 0;
                    m_cells.push_back(
                        {&column, outputOf(isPostcode ? "obj_id" : column.source), isPostcode});
                }
            }
            for (const char* name : layout.order) {
                if (keyOf(name) < 0) {
                    m_keyNames.push_back(name);
                    m_keys.push_back(outputOf(name));
                }
            }
        }
    }

    const std::vector<Term>& outputs() const { return m_outputs; }
    const std::vector<Cell>& cells() const { return m_cells; }
    /// The outputs of the sort keys, which follow the cells.
    const std::vector<size_t>& keys() const { return m_keys; }

    QString cellName(const SnapshotColumn& column) const
    {
        return "c" + QString::number(cellOf(column));
    }
    /// An integer sorts as its cell, a text by its whole value.
    QString keyName(const SnapshotLayout& layout, const char* name) const
    {
        for (const SnapshotColumn& column : layout.columns) {
            if (column.kind == 'I' && qstrcmp(column.source, name) == 0)
                return cellName(column);
        }
        return "k" + QString::number(m_cells.size() + size_t(keyOf(name)));
    }

private:
    static bool isSameCell(const SnapshotColumn& a, const SnapshotColumn& b)
    {
        return qstrcmp(a.source, b.source) == 0 && a.kind == b.kind && a.width == b.width
               && a.places == b.places
               && (qstrcmp(a.name, "plz") == 0) == (qstrcmp(b.name, "plz") == 0);
    }
    int cellOf(const SnapshotColumn& column) const
    {
        for (size_t n = 0; n < m_cells.size(); ++n) {
            if (isSameCell(*m_cells[n].column, column))
                return int(n);
        }
        return -1;
    }
    int keyOf(const char* name) const
    {
        for (size_t n = 0; n < m_keyNames.size(); ++n) {
            if (qstrcmp(m_keyNames[n], name) == 0)
                return int(n);
        }
        return -1;
    }
    size_t outputOf(const char* name)
    {
        for (size_t n = 0; n < m_outputNames.size(); ++n) {
            if (qstrcmp(m_outputNames[n], name) == 0)
                return n;
        }
        m_outputNames.push_back(name);
        m_outputs.push_back(m_source[name]);
        return m_outputs.size() - 1;
    }

    const EvaluationSource& m_source;
    std::vector<const char*> m_outputNames;
    std::vector<Term> m_outputs;
    std::vector<Cell> m_cells;
    std::vector<const char*> m_keyNames;
    std::vector<size_t> m_keys;
};

/// Writes the file of `layout` at `part` from the scratch table of `stage`, in one transaction.
bool writeFromStage(SqliteFile& stage, const QString& part, const SnapshotLayout& layout,
                    const StagedColumns& staged)
{
    const Attached attached(stage, part, "part");
    if (!attached)
        return false;
    const QString table = "AWT" + QString::number(layout.number);
    QStringList cells, keys;
    for (const SnapshotColumn& column : layout.columns)
        cells << staged.cellName(column);
    for (const char* name : layout.order)
        keys << staged.keyName(layout, name);
    if (!stage.run("PRAGMA part.synchronous = FULL") || !stage.run("BEGIN"))
        return false;
    auto rollBack = qScopeGuard([&] { stage.run("ROLLBACK"); });
    if (!createTables(stage, "part", table, fileColumns(layout.columns)))
        return false;
    // Only the keys are sorted, the rows are then taken in their order. Distinct rows cannot be.
    const QString filled =
        layout.distinct
            ? "INSERT INTO part.\"" + table + "\" SELECT DISTINCT " + cells.join(", ")
                  + " FROM stage ORDER BY " + keys.join(", ")
            : "CREATE TEMP TABLE sorted AS SELECT rowid AS r FROM stage ORDER BY " + keys.join(", ")
                  + "; INSERT INTO part.\"" + table + "\" SELECT " + cells.join(", ")
                  + " FROM sorted JOIN stage ON stage.rowid = sorted.r ORDER BY sorted.rowid";
    if (!stage.run(filled) || !stage.run("COMMIT"))
        return false;
    rollBack.dismiss();
    return true;
}

/// Hands batches of records from the thread that reads them to the one that stores them, and
/// holds only a few at a time.
class RecordQueue
{
public:
    using Batch = std::vector<std::vector<Value>>;
    static constexpr size_t batchSize = 1000;

    /// Waits while the queue is full. Does nothing once the reader has given up.
    void push(Batch batch)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_batches.size() < 4 || m_isAbandoned; });
        if (!m_isAbandoned)
            m_batches.push_back(std::move(batch));
        m_changed.notify_all();
    }
    /// No more will come.
    void close()
    {
        const std::lock_guard lock(m_mutex);
        m_isClosed = true;
        m_changed.notify_all();
    }
    /// The reader takes no more.
    void abandon()
    {
        const std::lock_guard lock(m_mutex);
        m_isAbandoned = true;
        m_batches.clear();
        m_changed.notify_all();
    }
    /// Empty when the queue is closed and drained.
    std::optional<Batch> pop()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return !m_batches.empty() || m_isClosed || m_isAbandoned; });
        if (m_batches.empty())
            return std::nullopt;
        Batch batch = std::move(m_batches.front());
        m_batches.pop_front();
        m_changed.notify_all();
        return batch;
    }
    bool isAbandoned()
    {
        const std::lock_guard lock(m_mutex);
        return m_isAbandoned;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Batch> m_batches;
    bool m_isClosed = false;
    bool m_isAbandoned = false;
};

/// Reads the live rows once into the scratch table `stage` of a new file at `path`: the store
/// reads on this thread while another one stores.
bool stageRows(Store& data, const EvaluationSource& source, const StagedColumns& staged,
               std::map<int, int>& postcodes, const QString& path)
{
    SqliteFile stage(path);
    const auto& cells = staged.cells();
    const auto& keys = staged.keys();
    QStringList columns, marks;
    for (size_t n = 0; n < cells.size() + keys.size(); ++n) {
        columns << (n < cells.size() ? "c" : "k") + QString::number(n);
        marks << "?";
    }
    if (!stage.isOpen() || !stage.run("PRAGMA journal_mode = OFF")
        || !stage.run("PRAGMA synchronous = OFF") || !stage.run("BEGIN")
        || !stage.run("CREATE TABLE stage (" + columns.join(", ") + ")"))
        return false;
    SqliteStatement insert(stage, "INSERT INTO stage VALUES (" + marks.join(", ") + ")");
    if (!insert.isPrepared())
        return false;

    RecordQueue queue;
    bool stored = true;
    std::thread storing([&] {
        while (const std::optional<RecordQueue::Batch> batch = queue.pop()) {
            for (const std::vector<Value>& record : *batch) {
                int position = 0;
                for (const StagedColumns::Cell& cell : cells) {
                    const Value& value = record[cell.output];
                    if (cell.isPostcode && !value.isNull())
                        insert.bindInteger(++position, qint64(postcodes[value.as<int>()]) * 100);
                    else
                        bindCell(insert, ++position, value, *cell.column);
                }
                for (const size_t output : keys)
                    bindKey(insert, ++position, record[output]);
                if (!insert.step()) {
                    stored = false;
                    return queue.abandon();
                }
            }
        }
    });
    auto finish = qScopeGuard([&] {
        queue.close();
        storing.join();
    });
    RecordQueue::Batch batch;
    data.eachRecord(source.rows, staged.outputs(), [&](const std::vector<Value>& record) {
        batch.push_back(record);
        if (batch.size() == RecordQueue::batchSize && !queue.isAbandoned())
            queue.push(std::exchange(batch, {}));
    });
    if (!batch.empty())
        queue.push(std::move(batch));
    queue.close();
    storing.join();
    finish.dismiss();
    return stored && stage.run("COMMIT");
}

} // namespace

const std::vector<int>& snapshotNumbers()
{
    static const std::vector<int> numbers = {1, 2, 3, 4, 5, 7};
    return numbers;
}

QString snapshotFolder(const QString& archiveFolder, QDate day)
{
    QString folder = archiveFolder;
    if (!folder.endsWith('/') && !folder.endsWith('\\'))
        folder += '/';
    return folder + day.toString("yyyyMMdd");
}

QString snapshotFile(const QString& archiveFolder, QDate day, int number)
{
    return snapshotFolder(archiveFolder, day) + "/AWT" + QString::number(number) + ".db";
}

bool saveAuswerteDats(Store& data, const QString& archiveFolder, QDate day,
                      const std::function<void(const QString&)>& progress)
{
    // The set is written into a folder of its own, which then takes the day folder's place.
    const QString folder = snapshotFolder(archiveFolder, day);
    const QString partFolder = folder + ".part";
    if (archiveFolder.isEmpty())
        return false;
    desktop::settleFolder(partFolder, folder);
    // Nobody else may enter the new folder until it is whole, so that nothing can be placed in
    // it for the writing to follow.
    if (!desktop::createFolder(archiveFolder) || !desktop::createPrivateFolder(partFolder))
        return false;
    // Whatever ends the writing, no part of the new set stays behind.
    auto removePart = qScopeGuard([&] { desktop::removeFolder(partFolder); });
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return false;
    const QString stagePath = scratch.filePath("rows.db");

    // The live rows are read once, into a scratch table that holds each cell as the files keep
    // it; every table of the day is then sorted and written from it by the engine of the files.
    const EvaluationSource source = liveSource(data);
    std::map<int, int> postcodes;
    for (const auto& [objnr, plz] :
         data.list(from(db::objekte), db::objekte.objnr, db::objekte.plz))
        postcodes[objnr] = postcodeValue(plz);
    const StagedColumns staged(source);
    if (!stageRows(data, source, staged, postcodes, stagePath))
        return false;

    // The tables are written side by side into the new folder, each on a line of its own to the
    // scratch table.
    QStringList names;
    std::vector<std::future<bool>> written;
    for (const int number : snapshotNumbers()) {
        const QString name = QFileInfo(snapshotFile(archiveFolder, day, number)).fileName();
        names << name;
        written.push_back(std::async(std::launch::async, [&, name, number] {
            SqliteFile stage(stagePath);
            return stage.isOpen()
                   && writeFromStage(stage, partFolder + '/' + name, layoutOf(number), staged);
        }));
    }
    bool ok = true;
    for (size_t n = 0; n < written.size(); ++n) {
        if (progress)
            progress("Datensicherung der Auswertedaten: "
                     + QDir::toNativeSeparators(
                         snapshotFile(archiveFolder, day, snapshotNumbers()[n]).chopped(3)));
        ok = written[n].get() && ok;
    }
    // What else the day folder holds stays with it.
    for (const QString& file : desktop::filesIn(folder)) {
        const QString name = QFileInfo(file).fileName();
        if (ok && !names.contains(name, Qt::CaseInsensitive))
            ok = desktop::copyFile(file, partFolder + '/' + name);
    }
    if (!ok || !desktop::shareFolder(partFolder) || !desktop::replaceFolder(partFolder, folder))
        return false;
    removePart.dismiss();
    // Its caller says that the set is complete, for two seconds.
    return true;
}

QStringList snapshotColumns(const QString& file)
{
    QStringList names;
    if (!desktop::fileExists(file))
        return names;
    const SqliteFile snapshot(file, SqliteFile::Placed{});
    // Its table and the layout are plain tables, and nothing else is there: a view in their
    // place could give rows without end, and a trigger do anything.
    if (!snapshot.isOpen()
        || !declaredTables(snapshot, QFileInfo(file).completeBaseName()).refusal.isEmpty())
        return names;
    SqliteStatement layout(snapshot, "SELECT name FROM layout ORDER BY position");
    while (layout.isPrepared() && layout.next())
        names << QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(layout.handle(), 0)));
    return names;
}

} // namespace fondara

#include "evaluations/logic/snapshots.h"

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

namespace {

/// A column of a snapshot table, and the source column that fills it.
struct SnapshotColumn
{
    const char* name;
    char kind; ///< I, N, C, D or L
    int width;
    int places;
    const char* source;
};

struct SnapshotLayout
{
    int number;
    std::vector<SnapshotColumn> columns;
    std::vector<const char*> order;
    bool distinct = false;
};

// clang-format off
#define I(name) {name, 'I', 0, 0, name}
#define N(name, w, d) {name, 'N', w, d, name}
#define C(name, w) {name, 'C', w, 0, name}
#define D(name) {name, 'D', 0, 0, name}
#define L(name) {name, 'L', 0, 0, name}
const std::vector<SnapshotLayout>& layouts()
{
    static const std::vector<SnapshotLayout> all = {
        {1, {I("lfdnr"), I("ba_id"), I("hhj_id"), D("datum1"), N("fiphase", 2, 0), L("auszahlbar"),
             N("betrag2", 12, 2), N("betrag6", 12, 2), {"FPStatus", 'N', 1, 0, "fpstatus"},
             L("reserviert"), I("proj_id"), {"BA", 'C', 50, 0, "ba"}, I("ma_id"), N("bereich", 1, 0),
             I("dl_id"), I("sb_id"), I("swv_id"), N("basta", 1, 0), N("hstk", 12, 2), I("obj_id"),
             I("kat_id"), N("prosta", 1, 0), I("nua_id"), I("bula_id"), I("bula2_id"), I("oa_id"),
             I("grp_id"), I("bla_id"), L("denkmal"), N("plz", 8, 2), C("ort", 35), C("identnr", 20),
             C("objsb", 75), I("spg_id"), I("strue_id"), C("ebene4", 50), I("eb3id"),
             C("ebene3", 50), I("eb2id"), C("ebene2", 50), I("geb_id"), I("gkat_id"), I("fma_id"),
             I("fmag_id")},
         {"proj_id", "ba_id", "hhj_id", "fmag_id", "fma_id"}},
        {2, {I("obj_id"), I("proj_id"), I("ba_id"), I("hhj_id"), D("datum1"), I("fmag_id"),
             I("fma_id"), {"FinSum", 'N', 13, 2, "finsum"}, I("kat_id"), I("dl_id"),
             N("bereich", 1, 0), I("swv_id"), I("sb_id"), I("ma_id"), I("grp_id"), I("oa_id"),
             I("nua_id"), I("bula_id"), I("bula2_id"), I("spg_id"), N("plz", 8, 2), I("strue_id"),
             I("eb3id"), I("eb2id"), I("geb_id"), I("gkat_id")},
         {"proj_id", "ba_id", "hhj_id", "fmag_id", "fma_id"}, true},
        {3, {I("lfdnr"), I("ba_id"), I("hhj_id"), D("datum1"), N("fiphase", 2, 0), I("kp_id"),
             {"ResGen", 'N', 12, 2, "betrag2"}, {"AusGez", 'N', 12, 2, "betrag5"},
             {"Korr", 'N', 12, 2, "betrag6"}, {"FPStatus", 'N', 1, 0, "fpstatus"}, L("reserviert"),
             I("proj_id"), {"BA", 'C', 50, 0, "ba"}, I("ma_id"), N("bereich", 1, 0), I("dl_id"),
             I("sb_id"), I("swv_id"), N("basta", 1, 0), I("obj_id"), C("projekt", 50), I("kat_id"),
             N("prosta", 1, 0), I("nua_id"), I("bla_id"), I("oa_id"), C("objart", 50), L("denkmal"),
             N("plz", 8, 2), C("ort", 35), C("wopla", 30), C("identnr", 20), C("objsb", 75),
             I("spg_id"), I("strue_id"), C("ebene4", 50), I("eb3id"), C("ebene3", 50), I("eb2id"),
             C("ebene2", 50), I("fmag_id"), I("grp_id"), I("bula_id"), I("bula2_id"), I("geb_id"),
             I("gkat_id")},
         {"wopla", "ebene4", "ba_id", "hhj_id"}},
        {4, {{"SB", 'C', 30, 0, "sb"}, I("proj_id"), I("lfdnr"), I("ba_id"), I("hhj_id"),
             D("datum1"), N("fiphase", 2, 0), L("auszahlbar"), I("kp_id"),
             {"ResGen", 'N', 12, 2, "betrag2"}, {"gebu", 'N', 12, 2, "betrag5"},
             {"korr", 'N', 12, 2, "betrag6"}, {"FPStatus", 'N', 1, 0, "fpstatus"}, L("reserviert"),
             {"BA", 'C', 50, 0, "ba"}, I("ma_id"), N("bereich", 1, 0), I("dl_id"), I("sb_id"),
             I("swv_id"), N("basta", 1, 0), N("hstk", 12, 2), I("obj_id"), I("kat_id"),
             N("prosta", 1, 0), I("nua_id"), I("bula_id"), I("oa_id"), I("bla_id"), L("denkmal"),
             N("plz", 8, 2), C("ort", 35), C("identnr", 20), I("strue_id"), I("spg_id"),
             C("ebene4", 50), C("objsb", 75), I("eb3id"), C("ebene3", 50), I("eb2id"),
             C("ebene2", 50), C("wopla", 30), I("grp_id"), I("bula2_id"), I("geb_id"), I("gkat_id"),
             C("fmag", 50), C("fma", 50)},
         {"sb", "wopla", "ebene4", "proj_id", "ba_id", "hhj_id", "fmag", "fma"}},
        {5, {I("lfdnr"), I("ba_id"), I("hhj_id"), D("datum1"), N("fiphase", 2, 0), I("kp_id"),
             L("auszahlbar"), N("betrag2", 12, 2), N("betrag6", 12, 2), I("proj_id"),
             {"BA", 'C', 50, 0, "ba"}, I("ma_id"), N("bereich", 1, 0), I("dl_id"), I("sb_id"),
             I("swv_id"), N("basta", 1, 0), N("hstk", 12, 2), I("obj_id"), I("kat_id"),
             N("prosta", 1, 0), I("nua_id"), I("bula_id"), I("bula2_id"), I("oa_id"), I("bla_id"),
             L("denkmal"), C("ort", 35), N("plz", 8, 2), C("wopla", 30), C("identnr", 20),
             C("objsb", 75), I("spg_id"), I("strue_id"), C("ebene4", 50), I("eb3id"),
             C("ebene3", 50), I("eb2id"), C("ebene2", 50), I("grp_id"), I("geb_id"), I("gkat_id"),
             C("ma", 75), {"SB", 'C', 50, 0, "sb"}, I("fmag_id")},
         {"wopla", "ebene4", "proj_id", "ba_id", "hhj_id"}},
        {7, {I("lfdnr"), I("ba_id"), I("hhj_id"), D("datum1"), N("fiphase", 2, 0), I("kp_id"),
             L("auszahlbar"), {"ResGen", 'N', 12, 2, "betrag2"}, {"Ausgez", 'N', 12, 2, "betrag5"},
             {"Korr", 'N', 12, 2, "betrag6"}, I("proj_id"), {"BA", 'C', 50, 0, "ba"}, I("ma_id"),
             N("bereich", 1, 0), I("dl_id"), I("sb_id"), I("swv_id"), N("basta", 1, 0),
             N("hstk", 12, 2), I("obj_id"), I("kat_id"), N("prosta", 1, 0), C("projekt", 50),
             I("nua_id"), I("bula_id"), I("bula2_id"), I("oa_id"), I("bla_id"), L("denkmal"),
             N("plz", 8, 2), C("ort", 35), C("wopla", 30), C("identnr", 20), C("objsb", 75),
             I("spg_id"), I("grp_id"), I("strue_id"), C("ebene4", 50), I("eb3id"), C("ebene3", 50),
             I("eb2id"), C("ebene2", 50), I("geb_id"), I("gkat_id"), {"SB", 'C', 30, 0, "sb"},
             D("fpdatum"), {"FPStatus", 'N', 1, 0, "fpstatus"}, L("reserviert"), C("fmag", 50),
             C("fma", 50)},
         {"fmag", "fma", "hhj_id", "wopla", "ebene4", "kat_id"}},
    };
    return all;
}
#undef I
#undef N
#undef C
#undef D
#undef L
// clang-format on

const SnapshotLayout& layoutOf(int number)
{
    for (const SnapshotLayout& layout : layouts()) {
        if (layout.number == number)
            return layout;
    }
    throw std::logic_error("Keine Auswertedaten dieser Nummer");
}

qint64 powerOfTen(int places)
{
    return arithmetic::powerOfTen(places);
}

/// One open snapshot file. Its connection is removed with it.
class SnapshotFile
{
public:
    explicit SnapshotFile(const QString& path)
        : m_name("snapshot-" + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", m_name);
        database.setDatabaseName(path);
        m_isOpen = database.open();
    }
    SnapshotFile(const SnapshotFile&) = delete;
    ~SnapshotFile()
    {
        {
            QSqlDatabase database = QSqlDatabase::database(m_name, false);
            database.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }

    bool isOpen() const { return m_isOpen; }
    QSqlDatabase database() const { return QSqlDatabase::database(m_name, false); }
    bool run(const QString& statement)
    {
        QSqlQuery query(database());
        return query.exec(statement);
    }

private:
    QString m_name;
    bool m_isOpen = false;
};

/// A column of a file as its `layout` table describes it.
struct FileColumn
{
    QString name;
    char kind;
    int width;
    int places;
};

QString sqlType(char kind)
{
    return kind == 'C' || kind == 'D' ? "TEXT" : "INTEGER";
}

/// Writes a new file with `columns` and `rows` (values as the file keeps them).
bool writeFile(const QString& path, const QString& table, const std::vector<FileColumn>& columns,
               const std::vector<std::vector<QVariant>>& rows)
{
    QFile::remove(path);
    desktop::fileStep("write", path);
    SnapshotFile file(path);
    if (!file.isOpen())
        return false;
    QStringList declared, marks;
    for (const FileColumn& column : columns) {
        declared << "\"" + column.name + "\" " + sqlType(column.kind);
        marks << "?";
    }
    QSqlDatabase database = file.database();
    bool ok = database.transaction()
              && file.run("CREATE TABLE layout (position INTEGER, name TEXT, kind TEXT, "
                          "width INTEGER, places INTEGER)")
              && file.run("CREATE TABLE \"" + table + "\" (" + declared.join(", ") + ")");
    QSqlQuery describe(database);
    ok = ok && describe.prepare("INSERT INTO layout VALUES (?, ?, ?, ?, ?)");
    for (size_t n = 0; ok && n < columns.size(); ++n) {
        describe.bindValue(0, int(n + 1));
        describe.bindValue(1, columns[n].name);
        describe.bindValue(2, QString(QChar(columns[n].kind)));
        describe.bindValue(3, columns[n].width);
        describe.bindValue(4, columns[n].places);
        ok = describe.exec();
    }
    // Several rows to a statement, within SQLite's limit of bound values.
    const size_t perStatement = std::max<size_t>(1, 900 / columns.size());
    const QString row = "(" + marks.join(", ") + ")";
    const auto prepared = [&](size_t rowCount) {
        QStringList values;
        for (size_t n = 0; n < rowCount; ++n)
            values << row;
        auto query = std::make_unique<QSqlQuery>(database);
        if (!query->prepare("INSERT INTO \"" + table + "\" VALUES " + values.join(", ")))
            return std::unique_ptr<QSqlQuery>();
        return query;
    };
    std::unique_ptr<QSqlQuery> full = ok ? prepared(perStatement) : nullptr;
    ok = ok && full;
    for (size_t first = 0; ok && first < rows.size(); first += perStatement) {
        const size_t count = std::min(perStatement, rows.size() - first);
        std::unique_ptr<QSqlQuery> rest = count < perStatement ? prepared(count) : nullptr;
        if (count < perStatement && !rest)
            return false;
        QSqlQuery& insert = rest ? *rest : *full;
        int at = 0;
        for (size_t r = first; r < first + count; ++r) {
            for (size_t n = 0; n < columns.size(); ++n)
                insert.bindValue(at++, rows[r][n]);
        }
        ok = insert.exec();
    }
    return ok && database.commit();
}

/// The layout and the rows of a file, by the file's own columns.
struct FileContent
{
    std::vector<FileColumn> columns;
    std::vector<std::vector<QVariant>> rows;

    int indexOf(const QString& name) const
    {
        for (size_t n = 0; n < columns.size(); ++n) {
            if (columns[n].name.compare(name, Qt::CaseInsensitive) == 0)
                return int(n);
        }
        return -1;
    }
};

std::optional<FileContent> readFile(const QString& path, const QString& table)
{
    if (!QFile::exists(path))
        return std::nullopt;
    SnapshotFile file(path);
    if (!file.isOpen())
        return std::nullopt;
    FileContent content;
    QSqlQuery layout(file.database());
    if (!layout.exec("SELECT name, kind, width, places FROM layout ORDER BY position"))
        return std::nullopt;
    while (layout.next())
        content.columns.push_back({layout.value(0).toString(),
                                   layout.value(1).toString().toLatin1().at(0),
                                   layout.value(2).toInt(), layout.value(3).toInt()});
    QSqlQuery rows(file.database());
    rows.setForwardOnly(true);
    if (!rows.exec("SELECT * FROM \"" + table + "\""))
        return std::nullopt;
    const QSqlRecord record = rows.record();
    std::vector<int> at;
    for (const FileColumn& column : content.columns)
        at.push_back(record.indexOf(column.name));
    while (rows.next()) {
        std::vector<QVariant> values;
        for (int index : at)
            values.push_back(index >= 0 ? rows.value(index) : QVariant());
        content.rows.push_back(std::move(values));
    }
    return content;
}

/// A file opened through SQLite's own interface, which binds a value without a QVariant. One
/// thread at a time uses it.
class SqliteFile
{
public:
    explicit SqliteFile(const QString& path, int mode = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
    {
        m_isOpen = sqlite3_open_v2(path.toUtf8().constData(), &m_handle, mode | SQLITE_OPEN_NOMUTEX,
                                   nullptr)
                   == SQLITE_OK;
    }
    SqliteFile(const SqliteFile&) = delete;
    ~SqliteFile() { sqlite3_close_v2(m_handle); }

    bool isOpen() const { return m_isOpen; }
    sqlite3* handle() const { return m_handle; }
    /// Statements without parameters.
    bool run(const QString& statements)
    {
        return sqlite3_exec(m_handle, statements.toUtf8().constData(), nullptr, nullptr, nullptr)
               == SQLITE_OK;
    }

private:
    sqlite3* m_handle = nullptr;
    bool m_isOpen = false;
};

/// A statement of a SqliteFile, prepared once and stepped for each row.
class SqliteStatement
{
public:
    SqliteStatement(const SqliteFile& file, const QString& text)
    {
        m_isPrepared = file.isOpen()
                       && sqlite3_prepare16_v2(file.handle(), text.utf16(), int(text.size() * 2),
                                               &m_statement, nullptr)
                              == SQLITE_OK;
    }
    SqliteStatement(const SqliteStatement&) = delete;
    ~SqliteStatement() { sqlite3_finalize(m_statement); }

    bool isPrepared() const { return m_isPrepared; }
    void bindNull(int position) { check(sqlite3_bind_null(m_statement, position)); }
    void bindInteger(int position, qint64 value)
    {
        check(sqlite3_bind_int64(m_statement, position, value));
    }
    /// Kept until the next step, so that SQLite need not copy it.
    void bindText(int position, const QString& text)
    {
        const QByteArray& kept = m_texts.emplace_back(text.toUtf8());
        check(sqlite3_bind_text(m_statement, position, kept.constData(), int(kept.size()),
                                SQLITE_STATIC));
    }
    sqlite3_stmt* handle() const { return m_statement; }
    /// The next row of a query; false after the last one, or when it failed.
    bool next()
    {
        m_result = sqlite3_step(m_statement);
        return m_result == SQLITE_ROW;
    }
    /// After the last row: whether all of them were read.
    bool isDone() const { return m_result == SQLITE_DONE; }
    /// Runs it with the values bound since the last step.
    bool step()
    {
        const bool done = !m_hasFailed && sqlite3_step(m_statement) == SQLITE_DONE;
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
        m_hasFailed = false;
        m_texts.clear();
        return done;
    }

private:
    void check(int result) { m_hasFailed = m_hasFailed || result != SQLITE_OK; }

    sqlite3_stmt* m_statement = nullptr;
    bool m_isPrepared = false;
    bool m_hasFailed = false;
    int m_result = SQLITE_OK;
    std::vector<QByteArray> m_texts; ///< whose data stays where it is when the vector grows
};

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
    {
        SqliteStatement attach(stage, "ATTACH DATABASE ? AS part");
        if (!attach.isPrepared())
            return false;
        attach.bindText(1, part);
        if (!attach.step())
            return false;
    }
    const auto detach = qScopeGuard([&] { stage.run("DETACH DATABASE part"); });
    const QString table = "AWT" + QString::number(layout.number);
    QStringList declared, cells, keys;
    for (const SnapshotColumn& column : layout.columns) {
        declared << "\"" + QString(column.name) + "\" " + sqlType(column.kind);
        cells << staged.cellName(column);
    }
    for (const char* name : layout.order)
        keys << staged.keyName(layout, name);
    if (!stage.run("PRAGMA part.synchronous = FULL") || !stage.run("BEGIN"))
        return false;
    auto rollBack = qScopeGuard([&] { stage.run("ROLLBACK"); });
    if (!stage.run("CREATE TABLE part.layout (position INTEGER, name TEXT, kind TEXT, "
                   "width INTEGER, places INTEGER)")
        || !stage.run("CREATE TABLE part.\"" + table + "\" (" + declared.join(", ") + ")"))
        return false;
    {
        SqliteStatement describe(stage, "INSERT INTO part.layout VALUES (?, ?, ?, ?, ?)");
        if (!describe.isPrepared())
            return false;
        int position = 0;
        for (const SnapshotColumn& column : layout.columns) {
            describe.bindInteger(1, ++position);
            describe.bindText(2, column.name);
            describe.bindText(3, QString(QChar(column.kind)));
            describe.bindInteger(4, column.width);
            describe.bindInteger(5, column.places);
            if (!describe.step())
                return false;
        }
    }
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

std::vector<FileColumn> fileColumns(const std::vector<SnapshotColumn>& columns)
{
    std::vector<FileColumn> result;
    for (const SnapshotColumn& column : columns)
        result.push_back({column.name, column.kind, column.width, column.places});
    return result;
}

/// The file of a day as a reader finds it, also while its set is being replaced.
QString readableFile(const QString& archiveFolder, QDate day, int number)
{
    return desktop::replacedFolder(snapshotFolder(archiveFolder, day)) + "/AWT"
           + QString::number(number) + ".db";
}

/// The local copy of an AWT1 file that type 1 reads, with the columns of the present layout.
class Awt1Table : public Table
{
public:
    Awt1Table() : Table("awt1", Place::Local)
    {
        m_fields.push_back(std::make_unique<Column<int>>(key("row_id")));
        for (const SnapshotColumn& column : layoutOf(1).columns) {
            if (column.kind == 'C')
                m_fields.push_back(
                    std::make_unique<Column<QString>>(text(column.name, column.width)));
            else if (column.kind == 'D')
                m_fields.push_back(std::make_unique<Column<QDate>>(date(column.name)));
            else if (column.kind == 'L')
                m_fields.push_back(std::make_unique<Column<bool>>(flag(column.name)));
            else if (column.kind == 'N' && column.places == 2 && qstrcmp(column.name, "plz") != 0)
                m_fields.push_back(std::make_unique<Column<Money>>(money(column.name)));
            else
                m_fields.push_back(std::make_unique<Column<int>>(integer(column.name)));
            m_sources.push_back(&column);
        }
    }

    const std::vector<std::unique_ptr<Field>>& fieldsWithKey() const { return m_fields; }
    const SnapshotColumn& sourceOf(size_t field) const { return *m_sources[field - 1]; }

private:
    std::vector<std::unique_ptr<Field>> m_fields;
    std::vector<const SnapshotColumn*> m_sources;
};

const Awt1Table awt1;

/// The value of a cell of `column`, as `field` of the local copy holds it.
Value fromFile(sqlite3_stmt* statement, int index, const FileColumn& column, const Field& field)
{
    if (sqlite3_column_type(statement, index) == SQLITE_NULL)
        return {};
    const auto text = [&] {
        return QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(statement, index)),
            sqlite3_column_bytes(statement, index));
    };
    switch (field.type()) {
    case Type::Flag:
        return sqlite3_column_int64(statement, index) != 0;
    case Type::Money: {
        const qint64 scaled = sqlite3_column_int64(statement, index);
        return Money::fromScaled(column.places >= 2 ? scaled / powerOfTen(column.places - 2)
                                                    : scaled * powerOfTen(2 - column.places));
    }
    case Type::Date:
        return QDate::fromString(text(), Qt::ISODate);
    case Type::Text:
        return text();
    default:
        return int(sqlite3_column_int64(statement, index) / powerOfTen(column.places));
    }
}

/// Stores the rows of an AWT1 file in the local copy, made anew, column by column by name: a
/// column that the file lacks stays empty. Row by row, so that the file is never held whole. False,
/// and the copy left empty, when the file cannot be read.
bool copyAwt1(const QString& path, Store& local)
{
    SqliteFile file(path, SQLITE_OPEN_READONLY);
    std::vector<FileColumn> columns;
    {
        SqliteStatement layout(file, "SELECT name, kind, width, places FROM layout "
                                     "ORDER BY position");
        if (!layout.isPrepared())
            return false;
        while (layout.next()) {
            const auto* kind =
                reinterpret_cast<const char*>(sqlite3_column_text(layout.handle(), 1));
            columns.push_back({QString::fromUtf8(reinterpret_cast<const char*>(
                                   sqlite3_column_text(layout.handle(), 0))),
                               kind ? kind[0] : 'I', sqlite3_column_int(layout.handle(), 2),
                               sqlite3_column_int(layout.handle(), 3)});
        }
        if (!layout.isDone())
            return false;
    }
    SqliteStatement rows(file, "SELECT * FROM \"AWT1\"");
    if (!rows.isPrepared())
        return false;
    // For each field of the copy: the file's column of its name, and where the query gives it.
    struct Source
    {
        const Field* field;
        const FileColumn* column;
        int index;
    };
    std::vector<Source> sources;
    const auto& fields = awt1.fieldsWithKey();
    for (size_t n = 1; n < fields.size(); ++n) {
        const auto column = std::ranges::find_if(columns, [&](const FileColumn& c) {
            return c.name.compare(fields[n]->name(), Qt::CaseInsensitive) == 0;
        });
        if (column == columns.end())
            continue;
        for (int index = 0; index < sqlite3_column_count(rows.handle()); ++index) {
            if (column->name.compare(QString::fromUtf8(sqlite3_column_name(rows.handle(), index)),
                                     Qt::CaseInsensitive)
                == 0) {
                sources.push_back({fields[n].get(), &*column, index});
                break;
            }
        }
    }
    std::vector<const Field*> named;
    for (const Source& source : sources)
        named.push_back(source.field);

    local.dropTable(awt1);
    local.createTable(awt1);
    // Ends the copy, which is rolled back, when the file breaks off.
    struct Unreadable
    {};
    const Row blank(awt1);
    Row row(awt1);
    int key = 0;
    try {
        local.insertKeyedEach(awt1, named, [&]() -> const Row* {
            if (!rows.next()) {
                if (!rows.isDone())
                    throw Unreadable();
                return nullptr;
            }
            row = blank;
            row.set(static_cast<const Column<int>&>(awt1.keyField()), ++key);
            for (const Source& source : sources)
                row.setValue(*source.field,
                             fromFile(rows.handle(), source.index, *source.column, *source.field));
            return &row;
        });
    } catch (const Unreadable&) {
        return false;
    }
    return true;
}

void walk(const QString& archiveFolder, QDate from, QDate today,
          const std::function<void(int number, const QString& path)>& action)
{
    for (QDate day = from; day <= today; day = day.addDays(1)) {
        if (!QFileInfo(desktop::replacedFolder(snapshotFolder(archiveFolder, day))).isDir())
            continue;
        for (int number = 1; number <= 7; ++number) {
            const QString path = readableFile(archiveFolder, day, number);
            if (number != 6 && QFile::exists(path))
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

/// Rebuilds a file to `target`, column by column by name.
bool rebuild(const QString& path, int number, const std::vector<FileColumn>& target)
{
    const QString table = "AWT" + QString::number(number);
    const std::optional<FileContent> old = readFile(path, table);
    if (!old)
        return false;
    std::vector<std::vector<QVariant>> rows;
    for (const auto& oldRow : old->rows) {
        std::vector<QVariant> row;
        for (const FileColumn& column : target) {
            const int at = old->indexOf(column.name);
            row.push_back(at >= 0 ? oldRow[size_t(at)] : QVariant());
        }
        rows.push_back(std::move(row));
    }
    const QString part = path + ".part";
    return writeFile(part, table, target, rows) && desktop::replaceFile(part, path);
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
    if (!desktop::createFolder(partFolder))
        return false;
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
    if (!ok || !desktop::replaceFolder(partFolder, folder)) {
        desktop::removeFolder(partFolder);
        return false;
    }
    // Its caller says that the set is complete, for two seconds.
    return ok;
}

QStringList snapshotColumns(const QString& file)
{
    QStringList names;
    if (!QFile::exists(file))
        return names;
    SnapshotFile snapshot(file);
    QSqlQuery layout(snapshot.database());
    if (snapshot.isOpen() && layout.exec("SELECT name FROM layout ORDER BY position")) {
        while (layout.next())
            names << layout.value(0).toString();
    }
    return names;
}

std::optional<EvaluationSource> useArchivDats(EvaluationRun& run)
{
    QDate day = run.definition[db::sysabfragen.azrbis];
    if (!day.isValid())
        return std::nullopt;
    QString path;
    for (int offset = 0; offset <= 2; ++offset) {
        if (QFile::exists(readableFile(run.archiveFolder, day.addDays(offset), 1))) {
            day = day.addDays(offset);
            path = readableFile(run.archiveFolder, day, 1);
            break;
        }
    }
    if (path.isEmpty() || day >= run.today)
        return std::nullopt;
    if (!copyAwt1(path, run.local()))
        return std::nullopt;

    const auto& fields = awt1.fieldsWithKey();

    EvaluationSource source{from(awt1), {}};
    for (size_t n = 1; n < fields.size(); ++n)
        source.columns.terms.emplace(fields[n]->name().toLower(), Term(*fields[n]));
    const Term postcode = source["plz"];
    source.columns.plzBetween = [postcode](int low, int high) {
        return comparison(Operator::GreaterOrEqual, postcode,
                          Term::literal(Value(low), Type::Integer))
               && comparison(Operator::LessOrEqual, postcode,
                             Term::literal(Value(high), Type::Integer));
    };
    return source;
}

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

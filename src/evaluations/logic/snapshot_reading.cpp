// Type 1 over a period that has ended reads the day's snapshot, read once through one handle and
// every cell of it checked against what the program writes.

#include "evaluations/logic/snapshot_files.h"
#include "evaluations/logic/snapshots.h"

#include "desktop/files.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <algorithm>
#include <limits>
#include <map>
#include <mutex>
#include <tuple>

#include <sqlite3.h>

namespace fondara {

using namespace snapshot;

namespace {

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

/// No amount column of a layout is wider than 13 characters, which hold less than this many cents;
/// a million such amounts still sum within 64 bits.
constexpr qint64 largestCents = 1'000'000'000'000;

/// Why a snapshot file cannot be read, in words for the clerk.
struct Damaged
{
    QString reason;
};

/// Also where SQLite finds a value too big, or a journal would be needed: the file is read as
/// immutable, and is never waited for.
[[noreturn]] void cannotRead()
{
    throw Damaged{"Die Datei kann nicht gelesen werden."};
}

/// Where the file describes a column otherwise than the program writes it: read as the file
/// says, 0 places would make an amount a hundred times as large, and 3 a tenth of it.
std::optional<QString> differenceOf(const FileColumn& column)
{
    const auto& written = layoutOf(1).columns;
    const auto own = std::ranges::find_if(written, [&](const SnapshotColumn& c) {
        return column.name.compare(c.name, Qt::CaseInsensitive) == 0;
    });
    if (own == written.end())
        return std::nullopt;
    if (column.kind != own->kind)
        return QString("Die Spalte »%1« hat die Art »%2« statt »%3«.")
            .arg(column.name, QString(QChar(column.kind)), QString(QChar(own->kind)));
    if (column.places != own->places)
        return QString("Die Spalte »%1« hat %2 Nachkommastellen statt %3.")
            .arg(column.name)
            .arg(column.places)
            .arg(own->places);
    // The width changes nothing of what is read: a text is taken whole.
    return std::nullopt;
}

/// A storage class of SQLite in words, as the subject of a sentence.
QString storageName(int storage)
{
    switch (storage) {
    case SQLITE_INTEGER:
        return "eine ganze Zahl";
    case SQLITE_FLOAT:
        return "eine Gleitkommazahl";
    case SQLITE_TEXT:
        return "ein Text";
    default:
        return "ein Blob";
    }
}

/// What a file says of a column, when a reader can take it: a known kind, and places whose power
/// of ten an integer holds.
std::optional<QString> damageOf(const FileColumn& column)
{
    if (column.kind == '\0'
        || std::string_view("INCDL").find(column.kind) == std::string_view::npos)
        return QString("Die Spalte »%1« hat die unbekannte Art »%2«.")
            .arg(column.name, column.kind ? QString(QChar(column.kind)) : QString());
    if (column.places < 0 || column.places > maximumPlaces)
        return QString("Die Spalte »%1« hat %2 Nachkommastellen.")
            .arg(column.name)
            .arg(column.places);
    return std::nullopt;
}

/// A name of the file's SQL, quoted.
QString quoted(const QString& name)
{
    return '"' + QString(name).replace('"', "\"\"") + '"';
}

/// The empty value of a field, in SQL.
QString emptyOf(const Field& field)
{
    switch (field.type()) {
    case Type::Date:
        return "NULL";
    case Type::Text:
        return "''";
    default:
        return "0";
    }
}

/// Refuses a number of a cell of `column` that `field` of the local copy cannot hold, once read
/// as a number of its places.
void checkNumber(qint64 scaled, const FileColumn& column, const Field& field)
{
    const auto tooLarge = [&] {
        return Damaged{QString("Ein Wert der Spalte »%1« ist zu groß.").arg(column.name)};
    };
    if (field.type() == Type::Money) {
        qint64 cents = 0;
        if (column.places >= 2)
            cents = scaled / powerOfTen(column.places - 2);
        else if (__builtin_mul_overflow(scaled, powerOfTen(2 - column.places), &cents))
            throw tooLarge();
        if (cents >= largestCents || cents <= -largestCents)
            throw tooLarge();
    } else if (field.type() == Type::Integer) {
        const qint64 number = scaled / powerOfTen(column.places);
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            throw tooLarge();
    }
}

/// Whether a text is a day as the store keeps it: "yyyy-MM-dd", a valid one.
bool isPlainDate(sqlite3_value* cell)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(cell));
    if (sqlite3_value_bytes(cell) != 10 || text[4] != '-' || text[7] != '-')
        return false;
    const auto number = [&](int from, int length) {
        int value = 0;
        for (int at = from; at < from + length; ++at) {
            if (text[at] < '0' || text[at] > '9')
                return -1;
            value = value * 10 + (text[at] - '0');
        }
        return value;
    };
    const int year = number(0, 4);
    return year >= 1 && QDate::isValid(year, number(5, 2), number(8, 2));
}

/// SQL over a cell of a checked column, whose cells are all NULL or as the store keeps them:
/// integers, texts, or days as text.
QString cellOf(const QString& name, const FileColumn& column, const Field& field)
{
    const QString cell = quoted(name);
    switch (field.type()) {
    case Type::Flag:
        return "(" + cell + " <> 0)";
    case Type::Money:
        if (column.places == 2)
            return cell;
        return column.places > 2
                   ? "(" + cell + " / " + QString::number(powerOfTen(column.places - 2)) + ")"
                   : "(" + cell + " * " + QString::number(powerOfTen(2 - column.places)) + ")";
    case Type::Date:
        return cell;
    case Type::Text:
        return "CAST(" + cell + " AS TEXT)";
    default:
        return column.places == 0
                   ? cell
                   : "(" + cell + " / " + QString::number(powerOfTen(column.places)) + ")";
    }
}

/// A field of the local copy, and the column of the file that fills it.
struct Source
{
    const Field* field;
    const FileColumn* column;
    QString name; ///< as the file's query names it
};

/// What a cell of a source must be: its storage class, and for numbers the span within which
/// checkNumber takes a value without a second look.
struct CellCheck
{
    const Source* source;
    int storage;
    bool isDate;
    qint64 lowest;
    qint64 highest;
};

/// The span of numbers `low` to `high`, of a wider type, as far as 64 bits hold it.
std::pair<qint64, qint64> clamped(__int128 low, __int128 high)
{
    constexpr __int128 least = std::numeric_limits<qint64>::min();
    constexpr __int128 most = std::numeric_limits<qint64>::max();
    return {qint64(std::clamp(low, least, most)), qint64(std::clamp(high, least, most))};
}

CellCheck checkOf(const Source& source)
{
    const Type type = source.field->type();
    CellCheck check{&source, SQLITE_INTEGER, type == Type::Date, std::numeric_limits<qint64>::min(),
                    std::numeric_limits<qint64>::max()};
    const int places = source.column->places;
    if (type == Type::Text || type == Type::Date) {
        check.storage = SQLITE_TEXT;
    } else if (type == Type::Money) {
        // Truncated to cents, a number must stay within largestCents either way.
        if (places >= 2) {
            const __int128 bound = __int128(largestCents) * powerOfTen(places - 2);
            std::tie(check.lowest, check.highest) = clamped(-bound + 1, bound - 1);
        } else {
            const qint64 bound = largestCents / powerOfTen(2 - places);
            std::tie(check.lowest, check.highest) = clamped(-bound + 1, bound - 1);
        }
    } else if (type == Type::Integer) {
        // Truncated to a whole number, it must stay within an int.
        const __int128 scale = powerOfTen(places);
        std::tie(check.lowest, check.highest) =
            clamped((__int128(std::numeric_limits<int>::min()) - 1) * scale + 1,
                    (__int128(std::numeric_limits<int>::max()) + 1) * scale - 1);
    }
    return check;
}

/// The value of a cell as `field` holds it, of a file whose numbers have been checked.
Value fromFile(sqlite3_stmt* statement, int index, const FileColumn& column, const Field& field)
{
    if (sqlite3_column_type(statement, index) == SQLITE_NULL)
        return {};
    const qint64 number = sqlite3_column_int64(statement, index);
    switch (field.type()) {
    case Type::Flag:
        return number != 0;
    case Type::Money:
        return Money::fromScaled(column.places >= 2 ? number / powerOfTen(column.places - 2)
                                                    : number * powerOfTen(2 - column.places));
    case Type::Date:
        return QDate::fromString(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, index)),
                              sqlite3_column_bytes(statement, index)),
            Qt::ISODate);
    case Type::Text:
        return QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(statement, index)),
            sqlite3_column_bytes(statement, index));
    default:
        return int(number / powerOfTen(column.places));
    }
}

/// Throws Damaged unless `cell` is as its check asks.
void checkCell(const CellCheck& check, sqlite3_value* cell)
{
    const int storage = sqlite3_value_type(cell);
    if (storage == SQLITE_NULL)
        return;
    if (storage != check.storage)
        throw Damaged{
            QString("Ein Wert der Spalte »%1« ist %2 statt %3.")
                .arg(check.source->column->name, storageName(storage),
                     QString(check.storage == SQLITE_TEXT ? "eines Textes" : "einer ganzen Zahl"))};
    if (storage == SQLITE_INTEGER) {
        const qint64 number = sqlite3_value_int64(cell);
        if (number < check.lowest || number > check.highest)
            checkNumber(number, *check.source->column, *check.source->field);
    } else if (check.isDate && !isPlainDate(cell)) {
        throw Damaged{
            QString("Ein Wert der Spalte »%1« ist kein Datum.").arg(check.source->column->name)};
    }
}

/// Where reading or copying a file failed: SQLite found a value too big, or the file damaged.
[[noreturn]] void cannotCopy(const SqliteFile& file)
{
    if (sqlite3_errcode(file.handle()) == SQLITE_TOOBIG)
        throw Damaged{"Eine Zeile der Tabelle »AWT1« ist weit größer, als das Programm sie "
                      "schreibt."};
    cannotRead();
}

/// Copies the rows of the file into the local store, one by one, so that the file is never held
/// whole. Each cell is checked as it is read, and what was checked is what is stored: the file is
/// read once, through the one handle.
void copyAwt1Rows(const SqliteFile& file, const std::vector<Source>& sources, Store& local)
{
    QStringList names;
    std::vector<const Field*> named;
    std::vector<CellCheck> checks;
    for (const Source& source : sources) {
        names << quoted(source.name);
        named.push_back(source.field);
        checks.push_back(checkOf(source));
    }
    SqliteStatement rows(file,
                         "SELECT " + (names.isEmpty() ? "0" : names.join(", ")) + " FROM \"AWT1\"");
    if (!rows.isPrepared())
        cannotRead();
    local.dropTable(awt1);
    local.createTable(awt1);
    const Row blank(awt1);
    Row row(awt1);
    int key = 0;
    local.insertKeyedEach(awt1, named, [&]() -> const Row* {
        if (!rows.next()) {
            if (!rows.isDone())
                cannotCopy(file);
            return nullptr;
        }
        row = blank;
        row.set(static_cast<const Column<int>&>(awt1.keyField()), ++key);
        for (size_t n = 0; n < sources.size(); ++n) {
            checkCell(checks[n], sqlite3_column_value(rows.handle(), int(n)));
            row.setValue(*sources[n].field,
                         fromFile(rows.handle(), int(n), *sources[n].column, *sources[n].field));
        }
        return &row;
    });
}

/// The checks of a pass over a file, and the first damage that it found.
struct CellChecks
{
    std::vector<CellCheck> checks;
    std::optional<Damaged> damage;
};

/// SQL's checked_cells(first, cell, ...): checks the cells of a row from the check `first` on,
/// and fails at the first damage, which it keeps.
void checkRowCells(sqlite3_context* context, int count, sqlite3_value** arguments)
{
    auto& cells = *static_cast<CellChecks*>(sqlite3_user_data(context));
    const qint64 first = sqlite3_value_int64(arguments[0]);
    try {
        for (int index = 1; index < count; ++index)
            checkCell(cells.checks[size_t(first + index - 1)], arguments[index]);
        sqlite3_result_int(context, 0);
    } catch (Damaged& damage) {
        cells.damage = std::move(damage);
        sqlite3_result_error(context, "damaged", -1);
    }
}

/// Checks every cell of the sources in one statement, which hands SQLite's values of each row
/// to checkRowCells at once, without a call per cell and no row returned.
void checkCells(const SqliteFile& file, const std::vector<Source>& sources)
{
    CellChecks cells;
    // A function takes at most 127 arguments.
    constexpr size_t perCall = 100;
    QStringList calls;
    for (size_t first = 0; first < sources.size(); first += perCall) {
        QStringList arguments{QString::number(first)};
        for (size_t n = first; n < std::min(sources.size(), first + perCall); ++n)
            arguments << quoted(sources[n].name);
        calls << "checked_cells(" + arguments.join(", ") + ")";
    }
    for (const Source& source : sources)
        cells.checks.push_back(checkOf(source));
    // Direct only, so that no view or trigger of the file can call it.
    if (sqlite3_create_function_v2(file.handle(), "checked_cells", -1,
                                   SQLITE_UTF8 | SQLITE_DIRECTONLY, &cells, &checkRowCells, nullptr,
                                   nullptr, nullptr)
        != SQLITE_OK)
        cannotRead();
    const auto forget = qScopeGuard([&] {
        sqlite3_create_function_v2(file.handle(), "checked_cells", -1, SQLITE_UTF8, nullptr,
                                   nullptr, nullptr, nullptr, nullptr);
    });
    SqliteStatement pass(file, "SELECT 1 FROM \"AWT1\" WHERE " + calls.join(" OR "));
    if (!pass.isPrepared())
        cannotRead();
    while (pass.next()) {
    }
    if (cells.damage)
        throw *cells.damage;
    if (!pass.isDone())
        cannotCopy(file);
}

/// Reads the layout of the file, each column checked against what a reader can take and what
/// the program writes, and against the table's declaration.
std::vector<FileColumn> layoutColumns(const SqliteFile& file,
                                      const std::vector<DeclaredColumn>& declared)
{
    std::vector<FileColumn> columns;
    SqliteStatement layout(file, "SELECT name, kind, width, places FROM layout ORDER BY position");
    if (!layout.isPrepared())
        cannotRead();
    while (layout.next()) {
        const auto* kind = reinterpret_cast<const char*>(sqlite3_column_text(layout.handle(), 1));
        columns.push_back({QString::fromUtf8(reinterpret_cast<const char*>(
                               sqlite3_column_text(layout.handle(), 0))),
                           kind ? kind[0] : '\0', sqlite3_column_int(layout.handle(), 2),
                           sqlite3_column_int(layout.handle(), 3)});
        const FileColumn& column = columns.back();
        if (const std::optional<QString> damage = damageOf(column))
            throw Damaged{*damage};
        if (const std::optional<QString> difference = differenceOf(column))
            throw Damaged{*difference};
        // The program writes the two tables together: the table declares each column as its
        // layout describes it. A column described twice alike is taken once.
        const auto same = [&](const auto& other) {
            return other.name.compare(column.name, Qt::CaseInsensitive) == 0;
        };
        const auto inTable = std::ranges::find_if(declared, same);
        if (inTable == declared.end() || inTable->type != sqlType(column.kind))
            throw Damaged{QString("Die Spalte »%1« ist in der Tabelle »AWT1« anders angelegt, als "
                                  "die Tabelle »layout« sie beschreibt.")
                              .arg(column.name)};
        const auto first = std::ranges::find_if(columns, same);
        if (&*first != &column) {
            if (first->kind != column.kind || first->places != column.places)
                throw Damaged{QString("Die Tabelle »layout« beschreibt die Spalte »%1« zweimal "
                                      "verschieden.")
                                  .arg(column.name)};
            columns.pop_back();
        }
    }
    if (!layout.isDone())
        cannotRead();
    if (columns.size() != declared.size())
        throw Damaged{"Die Tabelle »layout« beschreibt nicht alle Spalten der Tabelle »AWT1«."};
    return columns;
}

/// For each field of the local copy: the file's column of its name, if any.
std::vector<Source> sourcesOf(const std::vector<FileColumn>& columns)
{
    std::vector<Source> sources;
    const auto& fields = awt1.fieldsWithKey();
    for (size_t n = 1; n < fields.size(); ++n) {
        const Field& field = *fields[n];
        const auto column = std::ranges::find_if(columns, [&](const FileColumn& c) {
            return c.name.compare(field.name(), Qt::CaseInsensitive) == 0;
        });
        if (column != columns.end())
            sources.push_back({&field, &*column, column->name});
    }
    return sources;
}

/// The schema of a file, exactly what the program writes: an index could answer the queries
/// otherwise than the table, a view or a virtual table give rows without end.
std::vector<DeclaredColumn> checkedTables(const SqliteFile& file)
{
    if (!file.isOpen())
        cannotRead();
    DeclaredTables declared = declaredTables(file, "AWT1");
    if (!declared.refusal.isEmpty())
        throw Damaged{declared.refusal};
    return std::move(declared.columns);
}

/// The copies of snapshots that embedded local stores show, until closeArchivDats: each in a
/// folder of the program's own, which no other person can reach.
class ShownCopies
{
public:
    void keep(const Store& local, std::unique_ptr<QTemporaryDir> folder)
    {
        const std::lock_guard lock(m_mutex);
        m_folders[&local] = std::move(folder);
    }
    void forget(const Store& local)
    {
        const std::lock_guard lock(m_mutex);
        m_folders.erase(&local);
    }

private:
    std::mutex m_mutex;
    std::map<const Store*, std::unique_ptr<QTemporaryDir>> m_folders;
};

ShownCopies& shownCopies()
{
    static ShownCopies copies;
    return copies;
}

/// An embedded store reads a copy of the file, made whole through its one handle: the copy is
/// then checked, cell by cell in one pass, and shown where it lies, so that what was checked is
/// what is read.
void showCopy(const SqliteFile& file, Store& local)
{
    local.hideFile(awt1.name());
    shownCopies().forget(local);
    // What a local store on a server was given.
    local.dropTable(awt1);
    auto folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid())
        throw std::runtime_error("no temporary folder for the copy of a snapshot");
    const QString path = folder->filePath("AWT1.db");
    if (!copyWhole(file, path))
        cannotCopy(file);
    const SqliteFile copy(path, SqliteFile::Placed{});
    const std::vector<FileColumn> columns = layoutColumns(copy, checkedTables(copy));
    const std::vector<Source> sources = sourcesOf(columns);
    // The program writes texts and dates as texts, all else as integers: a cell of another class
    // would be converted by SQLite without a word, and is a damage of the file.
    if (!sources.empty())
        checkCells(copy, sources);

    QStringList outputs{"0 AS \"row_id\""};
    const auto& fields = awt1.fieldsWithKey();
    for (size_t n = 1; n < fields.size(); ++n) {
        const Field& field = *fields[n];
        const auto source = std::ranges::find(sources, &field, &Source::field);
        QString cell = emptyOf(field);
        if (source != sources.end()) {
            cell = "coalesce(" + cellOf(source->name, *source->column, field) + ", "
                   + emptyOf(field) + ")";
        }
        outputs << cell + " AS " + quoted(field.name());
    }
    try {
        local.showFile(path, "AWT1", awt1.name(), outputs.join(", "));
    } catch (const StoreError&) {
        cannotRead();
    }
    shownCopies().keep(local, std::move(folder));
}

/// The work of showAwt1, which throws Damaged.
void showAwt1Rows(const QString& path, Store& local)
{
    const SqliteFile file(path, SqliteFile::Placed{});
    const std::vector<DeclaredColumn> declared = checkedTables(file);
    if (local.location().engine() == Engine::Sqlite)
        return showCopy(file, local);
    // A server is sent the rows, each checked as it is read.
    const std::vector<FileColumn> columns = layoutColumns(file, declared);
    copyAwt1Rows(file, sourcesOf(columns), local);
}

/// Copies the rows of an AWT1 file into the local table that type 1 reads, with the columns of
/// the present layout, by name: a column that the file lacks stays empty. A file that cannot be
/// read, that holds other than the program writes, or whose layout or values no reader can take,
/// is refused with the reason, and so is a day whose folder holds a journal, a log or shared
/// memory of SQLite's beside it: none belongs to a finished snapshot.
Outcome showAwt1(const QString& path, Store& local)
{
    if (const std::optional<QString> notAFile = desktop::notAFile(path))
        return refuse(*notAFile);
    if (const std::optional<QString> stray = strayBeside(QFileInfo(path).path()))
        return refuse("Die Auswertedaten " + QDir::toNativeSeparators(path)
                      + " werden nicht gelesen, denn neben ihnen liegt die Datei "
                      + QDir::toNativeSeparators(*stray)
                      + ", die zu keiner fertigen Datensicherung gehört. Bitte lassen Sie sie von "
                        "Ihrem Administrator prüfen und entfernen.");
    try {
        showAwt1Rows(path, local);
    } catch (const Damaged& damaged) {
        return refuse("Die Auswertedaten " + QDir::toNativeSeparators(path)
                      + " sind beschädigt und werden nicht gelesen.\n" + damaged.reason);
    }
    return {};
}

} // namespace

void closeArchivDats(Store& local)
{
    if (local.location().engine() == Engine::Sqlite) {
        local.hideFile(awt1.name());
        shownCopies().forget(local);
    } else {
        local.dropTable(awt1);
    }
}

Result<std::optional<EvaluationSource>> useArchivDats(EvaluationRun& run)
{
    QDate day = run.definition[db::sysabfragen.azrbis];
    if (!day.isValid())
        return std::optional<EvaluationSource>();
    QString path;
    for (int offset = 0; offset <= 2; ++offset) {
        if (QFile::exists(readableFile(run.archiveFolder, day.addDays(offset), 1))) {
            day = day.addDays(offset);
            path = readableFile(run.archiveFolder, day, 1);
            break;
        }
    }
    if (path.isEmpty() || day >= run.today)
        return std::optional<EvaluationSource>();
    if (const Outcome copied = showAwt1(path, run.local()); !copied)
        return copied.failure();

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
    return std::optional(source);
}

} // namespace fondara

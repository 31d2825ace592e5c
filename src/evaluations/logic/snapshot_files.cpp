/*
 * Describes the columns of the numbered snapshot databases, and creates, attaches and checks the
 * SQLite files that hold them. A file has two tables: `layout`, with one row for each column, and
 * the table of the rows themselves. createTables() writes both, and declaredTables() later accepts
 * a file only if its declarations match that text letter for letter, so the two must change
 * together. Attached ties an attached file to a scope, and strayBeside() looks for what SQLite may
 * have left next to the files.
 */
#include "evaluations/logic/snapshot_files.h"

#include "base/fixed.h"
#include "desktop/files.h"
#include "evaluations/logic/snapshots.h"

#include <QDir>
#include <QRegularExpression>

namespace fondara::snapshot {

// clang-format off
#define I(name) {name, 'I', 0, 0, name}
// The macros repeat the column's name as the last member. Columns written out in braces differ
// there, if only in case: "ResGen" goes with "betrag2", "FPStatus" with "fpstatus".
#define N(name, w, d) {name, 'N', w, d, name}
#define C(name, w) {name, 'C', w, 0, name}
#define D(name) {name, 'D', 0, 0, name}
#define L(name) {name, 'L', 0, 0, name}
// Built at the first call and kept until the program ends, so references into it stay valid. The
// order of the columns counts: fileColumns() keeps it, and createTables() declares and numbers
// them by it. The second list of a layout spells its names as the last member of the columns does:
// layout 4 has "sb" there for its column "SB".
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
    // The numbers run from 1 to 5 and then 7, so they are searched for and not used as an index; 6
    // throws like an unknown number.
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

QString sqlType(char kind)
{
    // A number with decimal places is declared INTEGER as well; its places stand in the `layout`
    // table. readColumns() accepts just these two types, so a third would have to be added there
    // too.
    return kind == 'C' || kind == 'D' ? "TEXT" : "INTEGER";
}

std::vector<FileColumn> fileColumns(const std::vector<SnapshotColumn>& columns)
{
    // Leaves out the last member, which the file does not record; the order stays.
    std::vector<FileColumn> result;
    for (const SnapshotColumn& column : columns)
        result.push_back({column.name, column.kind, column.width, column.places});
    return result;
}

QString readableFile(const QString& archiveFolder, QDate day, int number)
{
    // Number 3 gives "AWT3.db". The pattern in strayBeside() is built on this form of name, so a
    // change here needs one there.
    return desktop::replacedFolder(snapshotFolder(archiveFolder, day)) + "/AWT"
           + QString::number(number) + ".db";
}

Attached::Attached(SqliteFile& file, const QString& path, const QString& schema)
    : m_file(file)
    , m_schema(schema)
{
    // The path is bound, so quotes in it do no harm, but the schema becomes part of the SQL text
    // here and in the destructor and must be a plain identifier.
    SqliteStatement attach(file, "ATTACH DATABASE ? AS " + schema);
    if (!attach.isPrepared())
        return;
    // The missing file is created after the statement is prepared, so that a failed preparation
    // leaves no empty file behind, and before step(), which would otherwise create it itself.
    // SQLite takes an empty file for an empty database.
    attach.bindText(1, path);
    // Attaching creates a missing file; this one, others may change as the umask allows.
    if (!QFileInfo::exists(path))
        desktop::createEmptyFile(path);
    m_isAttached = attach.step();
}

Attached::~Attached()
{
    // SQLite refuses to detach a schema that a statement is still reading, so statements on it
    // must be finished before this object goes. The SqliteFile must outlive it, being held by
    // reference.
    if (m_isAttached)
        m_file.run("DETACH DATABASE " + m_schema);
}

// Gives the path of the first such entry. It matters because SQLite plays a journal or write-ahead
// log that lies beside a database into it on opening. "AWT3.db-wal" and "awt12.db-mj4F" match,
// "AWT3.db" itself does not. A folder that does not exist lists nothing and so gives no stray.
std::optional<QString> strayBeside(const QString& folder)
{
    // SQLite names them after the file; a super-journal takes "-mj" and a random part.
    static const QRegularExpression stray("^AWT[0-9]+\\.db-(journal|wal|shm|mj.*)$",
                                          QRegularExpression::CaseInsensitiveOption);
    const QDir listed(folder);
    // Links, pipes and folders count as well: nothing is opened to tell.
    for (const QString& name :
         listed.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (stray.match(name).hasMatch())
            return listed.filePath(name);
    }
    return std::nullopt;
}

namespace {

// Must equal what createTables() runs, spaces included, but without the schema: SQLite keeps
// "CREATE TABLE x.layout (" as "CREATE TABLE layout (" and the rest as written.
constexpr const char* layoutTable =
    "CREATE TABLE layout (position INTEGER, name TEXT, kind TEXT, width INTEGER, places INTEGER)";

QString textOf(const SqliteStatement& statement, int column)
{
    // The length comes from SQLite, so a text with a zero byte inside is not cut short. NULL, such
    // as the SQL of an automatic index, gives an empty text.
    return QString::fromUtf8(
        reinterpret_cast<const char*>(sqlite3_column_text(statement.handle(), column)),
        sqlite3_column_bytes(statement.handle(), column));
}

/// An object of SQLite's schema in words, as the object of a sentence.
QString objectOf(const QString& type, const QString& sql)
{
    if (type == "index")
        return "den Index";
    if (type == "view")
        return "die Sicht";
    if (type == "trigger")
        return "den Trigger";
    // SQLite lists a virtual table under the type "table" too. Its SQL, which begins "CREATE
    // VIRTUAL TABLE", tells it apart, so this test must come before the plain one.
    if (type == "table" && !sql.startsWith("CREATE TABLE "))
        return "die virtuelle Tabelle";
    if (type == "table")
        return "die Tabelle";
    return "das Objekt";
}

/// The text that the program declares a table with.
QString declarationOf(const QString& table, const std::vector<DeclaredColumn>& columns)
{
    // For a table "t" with the columns lfdnr and ort this gives CREATE TABLE "t" ("lfdnr" INTEGER,
    // "ort" TEXT), the form that createTables() writes.
    QStringList declared;
    for (const DeclaredColumn& column : columns)
        declared << "\"" + column.name + "\" " + column.type;
    return "CREATE TABLE \"" + table + "\" (" + declared.join(", ") + ")";
}

/// The plain columns of `table`, whose declaration is `sql`, or why it is not as the program
/// declares it: a generated column, a default, a constraint or another type.
std::optional<QString> readColumns(const SqliteFile& file, const QString& table, const QString& sql,
                                   std::vector<DeclaredColumn>& columns)
{
    const QString unreadable = "Die Datei kann nicht gelesen werden.";
    SqliteStatement described(file, "PRAGMA table_xinfo(\"" + QString(table).replace('"', "\"\"")
                                        + "\")");
    if (!described.isPrepared())
        return unreadable;
    while (described.next()) {
        const QString name = textOf(described, 1);
        const QString type = textOf(described, 2);
        const bool isPlain = sqlite3_column_int(described.handle(), 3) == 0
                             && sqlite3_column_type(described.handle(), 4) == SQLITE_NULL
                             && sqlite3_column_int(described.handle(), 5) == 0
                             && sqlite3_column_int(described.handle(), 6) == 0
                             && (type == "INTEGER" || type == "TEXT");
        if (!isPlain)
            return QString("Die Spalte »%1« der Tabelle »%2« ist anders angelegt, als das Programm "
                           "sie schreibt.")
                .arg(name, table);
        columns.push_back({name, type});
    }
    // The loop also ends when reading fails; without this test a part of the columns would pass
    // for the whole.
    if (!described.isDone())
        return unreadable;
    const QString expected = table.compare("layout", Qt::CaseInsensitive) == 0
                                 ? QString(layoutTable)
                                 : declarationOf(table, columns);
    if (sql != expected)
        return QString("Die Tabelle »%1« ist anders angelegt, als das Programm sie schreibt.")
            .arg(table);
    return std::nullopt;
}

} // namespace

// Gives either the columns of `table` in their declared order or a refusal with no columns. The
// file must hold `layout` and `table` and no other object: an index, view or trigger is refused,
// and so are the tables that SQLite adds itself, such as sqlite_stat1.
DeclaredTables declaredTables(const SqliteFile& file, const QString& table)
{
    DeclaredTables declared;
    SqliteStatement objects(file, "SELECT type, name, sql FROM sqlite_master");
    if (!objects.isPrepared()) {
        declared.refusal = "Die Datei kann nicht gelesen werden.";
        return declared;
    }
    // Each name, as the file has it, and its declaration.
    std::optional<std::pair<QString, QString>> layout, rows;
    while (objects.next()) {
        const QString type = textOf(objects, 0);
        const QString name = textOf(objects, 1);
        const QString sql = textOf(objects, 2);
        // SQLite's table names ignore case, so they are compared that way. The SQL is tested as
        // well because the type alone would let a virtual table through.
        const bool isPlain = type == "table" && sql.startsWith("CREATE TABLE ");
        if (isPlain && name.compare("layout", Qt::CaseInsensitive) == 0)
            layout = {name, sql};
        else if (isPlain && name.compare(table, Qt::CaseInsensitive) == 0)
            rows = {name, sql};
        else {
            declared.refusal =
                QString("Die Datei enthält mehr, als das Programm schreibt: %1 »%2«.")
                    .arg(objectOf(type, sql), name);
            return declared;
        }
    }
    if (!objects.isDone()) {
        declared.refusal = "Die Datei kann nicht gelesen werden.";
        return declared;
    }
    // Pairs a pointer to each result with the name to report; `layout` is tested first, so it is
    // the one named when both are missing.
    for (const auto& [found, name] : {std::pair{&layout, QString("layout")}, {&rows, table}}) {
        if (!*found) {
            declared.refusal = QString("Die Tabelle »%1« fehlt.").arg(name);
            return declared;
        }
    }
    // Filled for the check alone and then dropped; the caller gets the columns of the other table.
    std::vector<DeclaredColumn> described;
    if (const std::optional<QString> refusal =
            readColumns(file, layout->first, layout->second, described)) {
        declared.refusal = *refusal;
        return declared;
    }
    if (const std::optional<QString> refusal =
            readColumns(file, rows->first, rows->second, declared.columns)) {
        // readColumns() adds columns until it meets the one it refuses, so those already read are
        // taken out again.
        declared.refusal = *refusal;
        declared.columns.clear();
    }
    return declared;
}

// Creates both tables in `schema` and then fills `layout`. It stops at the first failure and
// leaves what was made until then, so undoing that is up to the caller.
bool createTables(SqliteFile& file, const QString& schema, const QString& table,
                  const std::vector<FileColumn>& columns)
{
    QStringList declared;
    for (const FileColumn& column : columns)
        declared << "\"" + column.name + "\" " + sqlType(column.kind);
    if (!file.run("CREATE TABLE " + schema
                  + ".layout (position INTEGER, name TEXT, kind TEXT, "
                    "width INTEGER, places INTEGER)")
        || !file.run("CREATE TABLE " + schema + ".\"" + table + "\" (" + declared.join(", ") + ")"))
        return false;
    SqliteStatement describe(file, "INSERT INTO " + schema + ".layout VALUES (?, ?, ?, ?, ?)");
    if (!describe.isPrepared())
        return false;
    // Positions count from 1 in the order of the declaration: the first column gets 1, the second
    // 2.
    int position = 0;
    for (const FileColumn& column : columns) {
        describe.bindInteger(1, ++position);
        describe.bindText(2, column.name);
        // The kind is stored as a text of one letter. It tells more than the declared type, since
        // 'C' and 'D' both become TEXT.
        describe.bindText(3, QString(QChar(column.kind)));
        describe.bindInteger(4, column.width);
        describe.bindInteger(5, column.places);
        if (!describe.step())
            return false;
    }
    return true;
}

} // namespace fondara::snapshot

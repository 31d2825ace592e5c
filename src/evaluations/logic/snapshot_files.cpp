#include "evaluations/logic/snapshot_files.h"

#include "base/fixed.h"
#include "desktop/files.h"
#include "evaluations/logic/snapshots.h"

namespace fondara::snapshot {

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

QString sqlType(char kind)
{
    return kind == 'C' || kind == 'D' ? "TEXT" : "INTEGER";
}

std::vector<FileColumn> fileColumns(const std::vector<SnapshotColumn>& columns)
{
    std::vector<FileColumn> result;
    for (const SnapshotColumn& column : columns)
        result.push_back({column.name, column.kind, column.width, column.places});
    return result;
}

QString readableFile(const QString& archiveFolder, QDate day, int number)
{
    return desktop::replacedFolder(snapshotFolder(archiveFolder, day)) + "/AWT"
           + QString::number(number) + ".db";
}

Attached::Attached(SqliteFile& file, const QString& path, const QString& schema)
    : m_file(file)
    , m_schema(schema)
{
    SqliteStatement attach(file, "ATTACH DATABASE ? AS " + schema);
    if (!attach.isPrepared())
        return;
    attach.bindText(1, path);
    // Attaching creates a missing file; this one, others may change as the umask allows.
    if (!QFileInfo::exists(path))
        desktop::createEmptyFile(path);
    m_isAttached = attach.step();
}

Attached::~Attached()
{
    if (m_isAttached)
        m_file.run("DETACH DATABASE " + m_schema);
}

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
    int position = 0;
    for (const FileColumn& column : columns) {
        describe.bindInteger(1, ++position);
        describe.bindText(2, column.name);
        describe.bindText(3, QString(QChar(column.kind)));
        describe.bindInteger(4, column.width);
        describe.bindInteger(5, column.places);
        if (!describe.step())
            return false;
    }
    return true;
}

} // namespace fondara::snapshot

/*
 * Prepares the printed list of a profile's sections and supplies the monument letters for section
 * lists. `kpBaListe` reads from the data store, has `printedRows` assemble the rows in memory and
 * then fills a fresh local table with them. The section rows come first, then one sum row per
 * profile, then the grand total; `summe` is set on the sums. `MonumentMarks` works apart from this
 * and needs just the titles of the states.
 */
#include "accounts/logic/section_list.h"

#include "accounts/tables/print_table.h"
#include "accounts/tables/section_list.h"
#include "shell/logic/lookups.h"

namespace fondara {

using namespace db;

namespace {

/// The entry of `lib_bula` that stands for none.
constexpr int noState = 1;

// The substitute stands in for null alone; a title that is stored but blank stays blank.
QString textOr(const Row& row, const Column<QString>& column, const char* whenMissing)
{
    return row.isNull(column) ? whenMissing : row[column].trimmed();
}

Row sectionRow(const Row& section, const QHash<int, QString>& states)
{
    const auto& list = kp_ba_list;
    const auto& out = akpbalst;
    const int state = section[list.bula_id];
    Row row(out);
    row.set({{out.grptxt1, textOr(section, list.ebene3, "Ebene3 ??")},
             {out.grptxt2, textOr(section, list.ebene4, "Ebene4 ??")},
             {out.text1, textOr(section, list.wopla, "Standort ??")},
             {out.text2, getKomplString(section[list.oa], section[list.objsb])},
             {out.text3, state > noState ? states.value(state) : QString()},
             {out.text4, section[list.sb].trimmed()},
             {out.text5, section[list.ba].trimmed()},
             {out.text6, section[list.bereich] <= Bereich::Aussen ? "Aussen" : "Innen"},
             {out.datum1, section[fiplapos.datum1]},
             {out.num1, section[list.dl_id]},
             {out.btrg1, section[list.hstk]},
             {out.btrg2, section[fiplapos.genehmigt]},
             {out.btrg3, section[fiplapos.gebucht]},
             {out.btrg4, section[fiplapos.korrektur]}});
    return row;
}

// Here `num1` carries the year, whereas in a section row it carries `dl_id`; a reader of the table
// has to look at `summe` first. The amounts are left to `addAmounts`.
Row sumRow(int jahr, int group, const QString& groupTitle, const QString& title)
{
    const auto& out = akpbalst;
    Row row(out);
    row.set({{out.grp1, group},
             {out.summe, true},
             {out.num1, jahr},
             {out.text1, groupTitle},
             {out.text2, title}});
    return row;
}

// Adds to what the row already holds: a total at 100 stands at 150 after a profile with 50.
void addAmounts(Row& row, const Row& profile)
{
    const auto& out = akpbalst;
    row.set({{out.btrg1, out.btrg1 + profile[kp_ktosum.vorschlag]},
             {out.btrg2, out.btrg2 + profile[kp_ktosum.genehmigt]},
             {out.btrg3, out.btrg3 + profile[kp_ktosum.ausgezahlt]},
             {out.btrg4, out.btrg4 + profile[kp_ktosum.korrektur]}});
}

std::vector<Row> printedRows(Store& store, int jahr, int kpId)
{
    const Selection account{.nKpId = kpId, .pnAktJahr = jahr};
    const QHash<int, QString> states = titlesOf(store, lib_bula.titel);
    std::vector<Row> rows;
    for (const Row& section : store.rows(kp_ba_list, account))
        rows.push_back(sectionRow(section, states));
    // Without sections there are no sums either, so the printed table stays empty.
    if (rows.empty())
        return rows;

    Row total = sumRow(jahr, Akpbalst::totalGroup, {}, "Gesamtsummen zu Projektliste");
    for (const Row& profile : store.rows(kp_ktosum, account)) {
        rows.push_back(sumRow(jahr, profile[kp_ktosum.fmag_id], profile[kp_ktosum.fmag],
                              profile[kp_ktosum.fma]));
        // `rows.back()` is the sum row just added. The total is kept outside the vector and
        // appended after the loop, once it is complete.
        addAmounts(rows.back(), profile);
        addAmounts(total, profile);
    }
    rows.push_back(total);
    return rows;
}

} // namespace

Cursor& kpBaListe(Workspace& workspace, int jahr, int kpId)
{
    std::vector<Row> rows = printedRows(workspace.store(Place::Data), jahr, kpId);

    Store& local = workspace.store(Place::Local);
    // A cursor from an earlier list may still be open on the table, so it is closed before the
    // table is dropped.
    workspace.close(akpbalst);
    local.dropTable(akpbalst);
    local.createTable(akpbalst);
    local.insertAll(akpbalst, std::move(rows));

    Cursor& table = workspace.open(akpbalst);
    workspace.select(&table);
    return table;
}

// Reads the titles once, so `of` needs no query per row; titles changed later are not seen.
MonumentMarks::MonumentMarks(Store& store) : m_states(titlesOf(store, lib_bula.titel)) {}

QString MonumentMarks::of(const Row& section) const
{
    // A state titled "Hessen" gives "H"; an id without a title gives an empty text.
    return section[kp_ba_list.denkmal] ? m_states.value(section[kp_ba_list.bula_id]).left(1)
                                       : QString();
}

} // namespace fondara

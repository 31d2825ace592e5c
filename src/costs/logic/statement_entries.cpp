/*
 * Carries out the clerk's changes to an open statement and keeps the store and the working rows in
 * step. Where a change concerns both, the store is written first and the rows follow, so a refused
 * mark leaves the rows untouched. New follow-up positions exist only in memory, with a row_id in
 * place of a database key, until bookStatement stores them. Further functions delete a statement,
 * open the next of its series, and merge the distribution library with the entries saved for a
 * statement.
 */
#include "costs/logic/statement_entries.h"

#include "accounts/tables/account.h"
#include "base/clock.h"
#include "base/german.h"
#include "costs/tables/statements.h"
#include "financing/logic/project_parts.h"
#include "projects/tables/sections.h"
#include "shell/tables/libraries.h"

namespace fondara {

using db::bgabschnitte, db::kf, db::kf_bauma, db::kfbalst, db::kfverteiler, db::projfpp;

namespace {

// Gives a pointer into work.sections, or null for an unknown id. It holds only as long as no
// section is added or removed.
Row* sectionOf(StatementWork& work, int sectionId)
{
    const auto found = std::ranges::find_if(
        work.sections, [&](const Row& row) { return row[kfbalst.lfdnr] == sectionId; });
    return found == work.sections.end() ? nullptr : &*found;
}

} // namespace

bool mayUnmark(Store& store, int kfId, int sectionId)
{
    // Example: if statements 3 and 5 both have a copy of section 7, neither may give it up,
    // because each finds the other's copy.
    return !store.any(kf_bauma, kf_bauma.ba_id == sectionId && kf_bauma.kf_id != kfId);
}

Outcome markSection(Store& store, StatementWork& work, int sectionId, bool marked)
{
    Row* section = sectionOf(work, sectionId);
    // An unknown section, a booked statement and a mark that is already as wanted all count as
    // success without any change. Marking twice therefore neither stores a second copy nor adds
    // the positions again.
    if (!section || work.isValid || (*section)[kfbalst.marker] == marked)
        return {};
    if (!marked && !mayUnmark(store, work.kfId, sectionId))
        return refuse({});
    // Filled inside the transaction but moved into the working rows only after it has succeeded.
    std::vector<Row> added;
    const Outcome stored = store.transaction([&]() -> Outcome {
        const auto statement = store.find(kf, work.kfId);
        if (!statement)
            return conflict("Die Kostenfeststellung ist nicht mehr vorhanden!");
        // Runs for marking too: an earlier copy for this statement and section is cleared first,
        // so the insert below leaves just one.
        store.remove(kf_bauma, kf_bauma.kf_id == work.kfId && kf_bauma.ba_id == sectionId);
        if (marked) {
            const Row& s = *section;
            // Amounts keep their names in the copy except betrag6, which becomes ta, the field
            // that setActualExpenses later overwrites.
            store.insert(kf_bauma, {{kf_bauma.kf_id, work.kfId},
                                    {kf_bauma.kfreihe, (*statement)[kf.kfreihe]},
                                    {kf_bauma.ba_id, sectionId},
                                    {kf_bauma.banr, s[kfbalst.banr]},
                                    {kf_bauma.titel, s[kfbalst.titel]},
                                    {kf_bauma.betrag1, s[kfbalst.betrag1]},
                                    {kf_bauma.betrag2, s[kfbalst.betrag2]},
                                    {kf_bauma.betrag3, s[kfbalst.betrag3]},
                                    {kf_bauma.betrag4, s[kfbalst.betrag4]},
                                    {kf_bauma.betrag5, s[kfbalst.betrag5]},
                                    {kf_bauma.ta, s[kfbalst.betrag6]},
                                    {kf_bauma.betrag7, s[kfbalst.betrag7]}});
            // Row ids continue above the highest one in use, so the added rows cannot clash with
            // those already in the working rows.
            added = sectionPositions(store, sectionId, nextRowId(work.positions));
        }
        // 0 releases the section. This is sound because mayUnmark has made sure that no other
        // statement has a copy of it.
        store.update(bgabschnitte, sectionId, {{bgabschnitte.kf_id, marked ? work.kfId : 0}});
        return {};
    });
    if (!stored)
        return stored;
    section->set(kfbalst.marker, marked);
    if (marked) {
        std::ranges::move(added, std::back_inserter(work.positions));
        // Covers the positions that were there before as well: nf and aktion are worked out again
        // from te, gen and korr, replacing values entered by hand.
        for (Row& position : work.positions)
            derive(position);
    } else {
        std::erase_if(work.positions,
                      [&](const Row& position) { return position[projfpp.ba_id] == sectionId; });
    }
    sortBySection(work.positions);
    return {};
}

Outcome setActualExpenses(Store& store, StatementWork& work, int sectionId, Money amount)
{
    // Zero is allowed. This check comes first, so a negative amount is refused even for a section
    // that is not marked.
    if (amount.isNegative())
        return refuse("Negative Beträge sind nicht zulässig!");
    Row* section = sectionOf(work, sectionId);
    if (!section || work.isValid || !(*section)[kfbalst.marker])
        return {};
    // The amount lives in three places: ta of the copy, istkosten of the section and, after the
    // transaction, ausgaben of the working row, from which headFigures adds up its ta.
    store.transaction([&] {
        store.update(kf_bauma, kf_bauma.kf_id == work.kfId && kf_bauma.ba_id == sectionId,
                     {{kf_bauma.ta, amount}});
        store.update(bgabschnitte, sectionId, {{bgabschnitte.istkosten, amount}});
    });
    section->set(kfbalst.ausgaben, amount);
    return {};
}

QString approvalDates(Store& store, int projectId, const std::vector<Row>& sections)
{
    using db::fiplakopf;
    // The marks are taken from the rows passed in, not read from the store.
    std::vector<int> marked;
    for (const Row& section : sections) {
        if (section[kfbalst.marker])
            marked.push_back(section[kfbalst.lfdnr]);
    }
    const Select plans =
        from(fiplakopf)
            .join(bgabschnitte, bgabschnitte.lfdnr == fiplakopf.ba_id)
            .where(bgabschnitte.proj_id == projectId && in(fiplakopf.ba_id, marked)
                   && !isNull(fiplakopf.datum1) && fiplakopf.status >= Planstatus::Planung)
            .orderBy({fiplakopf.datum1});
    QStringList dates;
    for (const QDate& date : store.values(plans, fiplakopf.genehmigungVom))
        dates << german::format(date);
    return dates.join(", ");
}

void storeHeadFigures(Store& store, int kfId, const HeadFigures& figures)
{
    // The condition on gueltig is part of the update itself, so a booked or deleted statement
    // simply matches no row. As in bookStatement, figures.fi fills both fi and en, and kfKorr goes
    // into nf.
    store.update(kf, kf.lfdnr == kfId && !kf.gueltig,
                 {{kf.sk, figures.sk},
                  {kf.ta, figures.ta},
                  {kf.fi, figures.fi},
                  {kf.en, figures.fi},
                  {kf.te, figures.te},
                  {kf.nf, figures.kfKorr}});
}

Result<int> addFollowUpPosition(Store& store, StatementWork& work, int kpId, int year,
                                const Row* current)
{
    const std::vector<Row> profiles =
        store.rows(db::vktoprofil, store.selection(), db::ktoprofil.lfdnr == kpId);
    if (profiles.empty())
        return refuse(
            "Eine Neuanlage war nicht möglich, da das Kontenprofil nicht gefunden wurde!");
    const Row& profile = profiles.front();
    Row position(projfpp);
    // The current row may come from another table, whose fields would not fit; only a projfpp row
    // can lend its section. Otherwise the first marked section is taken, and without one the
    // request is refused.
    if (current && current->relation().name() == projfpp.name()) {
        position.set({{projfpp.ba_id, (*current)[projfpp.ba_id]},
                      {projfpp.banr, (*current)[projfpp.banr]},
                      {projfpp.titel, (*current)[projfpp.titel]}});
    } else {
        const auto marked =
            std::ranges::find_if(work.sections, [](const Row& row) { return row[kfbalst.marker]; });
        if (marked == work.sections.end())
            return refuse("Bitte vorher einen Bauabschnitt auswählen!");
        position.set({{projfpp.ba_id, (*marked)[kfbalst.lfdnr]},
                      {projfpp.banr, (*marked)[kfbalst.banr]},
                      {projfpp.titel, (*marked)[kfbalst.titel]}});
    }
    // A statement that is no longer there does not stop the entry; proj_id then comes from an
    // empty row.
    const Row project = store.find(kf, work.kfId).value_or(Row(kf));
    // lfdnr stays 0 until bookFollowUps writes the real key. It picks the row by new_ and the
    // follow-up action, both set here, while bookChanges skips new rows.
    position.set({{projfpp.row_id, nextRowId(work.positions)},
                  {projfpp.lfdnr, 0},
                  {projfpp.aktion, aktion::nachfinanzierung},
                  {projfpp.fmag_id, profile[db::ktoprofil.fmag_id]},
                  {projfpp.fma_id, profile[db::ktoprofil.fma_id]},
                  {projfpp.fikonto, profile[db::vktoprofil.titel_a].trimmed() + " - "
                                        + profile[db::vktoprofil.titel_b].trimmed()},
                  {projfpp.hhj_id, year},
                  {projfpp.kp_id, kpId},
                  {projfpp.auszahlbar, profile[db::ktoprofil.auszahlbar]},
                  {projfpp.new_, true},
                  {projfpp.changed, false},
                  {projfpp.datum1, Clock::today()},
                  {projfpp.proj_id, project[kf.proj_id]}});
    // Sorting moves the rows, so the caller gets the id and not an index. Pointers into
    // work.positions, possibly current itself, no longer hold after the push_back.
    const int rowId = position[projfpp.row_id];
    work.positions.push_back(position);
    sortBySection(work.positions);
    return rowId;
}

Outcome deleteValidStatement(Store& store, int kfId)
{
    return store.transaction([&]() -> Outcome {
        // Check and removal share one transaction, so the statement cannot disappear between them
        // unnoticed.
        if (!store.any(kf, kf.lfdnr == kfId))
            return conflict("Die Kostenfeststellung ist nicht mehr vorhanden!");
        removeStatement(store, kfId);
        return {};
    });
}

Result<StatementWork> newFollowUpStatement(Store& store, int projectId, int kfId)
{
    return store.transaction([&]() -> Result<StatementWork> {
        const auto statement = store.find(kf, kfId);
        if (!statement)
            return conflict("Die Kostenfeststellung ist nicht mehr vorhanden!");
        // The last statement is the one with the highest key in the same project and series. With
        // keys 4, 9 and 12, only 12 may be followed by a new one.
        const int last = store.value(
            from(kf).where(kf.proj_id == projectId && kf.kfreihe == (*statement)[kf.kfreihe]),
            maximum(kf.lfdnr));
        if (last != kfId)
            return refuse("KF-Neuanlage ist nicht möglich, da es sich nicht um die letzte KF "
                          "dieser Reihe handelt!");
        // makeNewKf runs first and gives the key to open. Both steps belong to this transaction,
        // so a failure to open takes the new statement back as well.
        return openStatement(store, projectId, makeNewKf(store, projectId, kfId));
    });
}

std::vector<Row> distributionList(Store& store, int kfId, bool defaults)
{
    using db::kf_verteiler, db::lib_kfverteiler;
    const std::vector<Row> saved = store.rows(kf_verteiler, kf_verteiler.kf_id == kfId);
    std::vector<Row> list;
    // The library leads: a saved entry whose library entry is not in this selection does not
    // appear in the list.
    for (const Row& entry : store.rows(db::lib_kfverteilerv, store.selection())) {
        const auto own = std::ranges::find_if(
            saved, [&](const Row& row) { return row[kf_verteiler.lib_id] == entry.key(); });
        const bool isSaved = own != saved.end();
        Row row(kfverteiler);
        // Saved text, info and date win over the library's, whereas the position follows the
        // library whenever defaults is set. An lfdnr of 0 tells that the entry is not stored yet.
        row.set({{kfverteiler.lib_id, entry.key()},
                 {kfverteiler.marker, isSaved || (defaults && entry[lib_kfverteiler.standard])},
                 {kfverteiler.lfdnr, isSaved ? own->key() : 0},
                 {kfverteiler.kf_id, kfId},
                 {kfverteiler.position, defaults  ? entry[lib_kfverteiler.position]
                                        : isSaved ? (*own)[kf_verteiler.position]
                                                  : 0},
                 {kfverteiler.text_, isSaved ? (*own)[kf_verteiler.text_].trimmed()
                                             : entry[lib_kfverteiler.titel].trimmed()},
                 {kfverteiler.info, isSaved ? (*own)[kf_verteiler.info].trimmed()
                                            : entry[lib_kfverteiler.info].trimmed()},
                 {kfverteiler.datum, isSaved ? (*own)[kf_verteiler.datum] : QDate()}});
        list.push_back(row);
    }
    // Without defaults, unsaved entries have position 0 and so come before saved ones at 1 and 2.
    // Equal positions keep the library's order.
    std::ranges::stable_sort(list, {}, [](const Row& row) { return row[kfverteiler.position]; });
    return list;
}

void saveDistributionList(Store& store, int kfId, const std::vector<Row>& rows)
{
    using db::kf_verteiler;
    store.transaction([&] {
        for (const Row& row : rows) {
            // Entries are found by statement and library entry, not by lfdnr, so rows that were
            // never stored need no special case.
            const Predicate own =
                kf_verteiler.kf_id == kfId && kf_verteiler.lib_id == row[kfverteiler.lib_id];
            if (!row[kfverteiler.marker]) {
                store.remove(kf_verteiler, own);
                continue;
            }
            const Assignments values{{kf_verteiler.lib_id, row[kfverteiler.lib_id]},
                                     {kf_verteiler.position, row[kfverteiler.position]},
                                     {kf_verteiler.info, row[kfverteiler.info]},
                                     {kf_verteiler.datum, row[kfverteiler.datum]}};
            // An update that touches no row means the entry is new. Only then is kf_id added,
            // since the update's condition already fixes it.
            if (store.update(kf_verteiler, own, values) == 0) {
                Assignments inserted = values;
                inserted.push_back({kf_verteiler.kf_id, kfId});
                store.insert(kf_verteiler, inserted);
            }
        }
    });
}

} // namespace fondara

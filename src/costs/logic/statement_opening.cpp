/*
 * Prepares the working rows of a statement, with openStatement running the other steps in one
 * transaction. It settles on a statement, creating one through makeNewKf if needed, and
 * sectionList then decides which sections are shown and which of them are marked. For a draft the
 * marks drive the rest: positioniereKf sums the marked sections into the head, and
 * sectionPositions fetches their financing, which is then derived and sorted. A valid statement
 * takes its rows from its own section copies and frozen positions instead, and opening it writes
 * nothing.
 */
#include "costs/logic/statement_opening.h"

#include "accounts/tables/account.h"
#include "base/clock.h"
#include "costs/tables/statements.h"
#include "financing/tables/positions.h"
#include "objects/tables/addresses.h"
#include "objects/tables/object_views.h"
#include "projects/tables/sections.h"
#include "shell/tables/clerks.h"

namespace fondara {

using db::bgabschnitte, db::kf, db::kf_bauma, db::kfbalst, db::projfpp;

namespace {

std::vector<Row> projectSections(Store& store, int projectId)
{
    std::vector<Row> sections = store.rows(bgabschnitte, bgabschnitte.proj_id == projectId);
    std::ranges::stable_sort(sections, [](const Row& left, const Row& right) {
        return left[bgabschnitte.banr] < right[bgabschnitte.banr];
    });
    return sections;
}

// Reverses statementCopy: `ta` of the copy goes back to `betrag6`, and `lfdnr` becomes the key of
// the section, not that of the copy, so that a row means the same section whichever way it was
// made. It is marked because having a copy is what marks a section.
Row copiedSectionRow(const Row& copy)
{
    Row row(kfbalst);
    row.set({{kfbalst.lfdnr, copy[kf_bauma.ba_id]},
             {kfbalst.banr, copy[kf_bauma.banr]},
             {kfbalst.marker, true},
             {kfbalst.titel, copy[kf_bauma.titel]},
             {kfbalst.betrag1, copy[kf_bauma.betrag1]},
             {kfbalst.betrag2, copy[kf_bauma.betrag2]},
             {kfbalst.betrag3, copy[kf_bauma.betrag3]},
             {kfbalst.betrag4, copy[kf_bauma.betrag4]},
             {kfbalst.betrag5, copy[kf_bauma.betrag5]},
             {kfbalst.betrag6, copy[kf_bauma.ta]},
             {kfbalst.betrag7, copy[kf_bauma.betrag7]}});
    return row;
}

/// The statement's copy of a section, as marking it writes.
Row statementCopy(Store& store, const Row& statement, const Row& section)
{
    // Expects `section` as a working row of `kfbalst`, whose `lfdnr` is the section's key, and not
    // as a stored section. The row carries the statement's series, by which later statements of
    // that series find it.
    return store.newRow(kf_bauma, {{kf_bauma.kf_id, statement.key()},
                                   {kf_bauma.kfreihe, statement[kf.kfreihe]},
                                   {kf_bauma.ba_id, section[kfbalst.lfdnr]},
                                   {kf_bauma.banr, section[kfbalst.banr]},
                                   {kf_bauma.titel, section[kfbalst.titel]},
                                   {kf_bauma.betrag1, section[kfbalst.betrag1]},
                                   {kf_bauma.betrag2, section[kfbalst.betrag2]},
                                   {kf_bauma.betrag3, section[kfbalst.betrag3]},
                                   {kf_bauma.betrag4, section[kfbalst.betrag4]},
                                   {kf_bauma.betrag5, section[kfbalst.betrag5]},
                                   {kf_bauma.ta, section[kfbalst.betrag6]},
                                   {kf_bauma.betrag7, section[kfbalst.betrag7]}});
}

/// The three cases of which sections a statement offers.
std::vector<Row> sectionList(Store& store, const Row& statement, bool isOnlyDraft)
{
    const int projectId = statement[kf.proj_id];
    const std::vector<Row> sections = projectSections(store, projectId);
    // The copies of all statements of the project, not just of this one, since a draft also takes
    // up sections from other statements of its series.
    const std::vector<Row> copies = store.rows(
        from(kf_bauma).join(kf, kf.lfdnr == kf_bauma.kf_id).where(kf.proj_id == projectId));
    const auto hasCopy = [&](int sectionId, const std::function<bool(const Row&)>& also) {
        return std::ranges::any_of(copies, [&](const Row& copy) {
            return copy[kf_bauma.ba_id] == sectionId && also(copy);
        });
    };
    std::vector<Row> rows;
    // Here all sections of the project are offered, whichever statement they are assigned to, and
    // one is marked if it has a copy. No copies are written in this case.
    if (isOnlyDraft) {
        for (const Row& section : sections)
            rows.push_back(
                sectionRow(section, hasCopy(section.key(), [](const Row&) { return true; })));
        return rows;
    }
    const int series = statement[kf.kfreihe];
    const bool isDraft = !statement[kf.gueltig];
    std::vector<int> taken;
    std::vector<Row> missingCopies;
    // A section may have a copy in several statements of the series; `taken` lets it into the list
    // once. Say series 2 has statement 5 with sections 11 and 12, and draft 8 with a copy of 12
    // alone: the draft shows both as marked, and only the copy for 11 is added.
    for (const Row& copy : copies) {
        const int sectionId = copy[kf_bauma.ba_id];
        if (copy[kf_bauma.kfreihe] != series || std::ranges::count(taken, sectionId) > 0)
            continue;
        if (isDraft) {
            // A draft shows the section's current amounts rather than the copied ones. A section
            // that the project no longer has drops out, although its copy remains.
            const auto section = std::ranges::find(sections, sectionId, &Row::key);
            if (section == sections.end())
                continue;
            taken.push_back(sectionId);
            rows.push_back(sectionRow(*section, true));
            if (!hasCopy(sectionId,
                         [&](const Row& c) { return c[kf_bauma.kf_id] == statement.key(); }))
                missingCopies.push_back(statementCopy(store, statement, rows.back()));
        } else {
            // A valid statement shows the amounts of its own copy. Sections that only other
            // statements of the series hold are passed over, and no unmarked ones are added
            // further down.
            const auto own = std::ranges::find_if(copies, [&](const Row& c) {
                return c[kf_bauma.ba_id] == sectionId && c[kf_bauma.kf_id] == statement.key();
            });
            if (own == copies.end())
                continue;
            taken.push_back(sectionId);
            rows.push_back(copiedSectionRow(*own));
        }
    }
    if (isDraft) {
        // Inserted after the loop, so `copies` stays as it was read while the loop and hasCopy go
        // through it.
        store.insertAll(kf_bauma, std::move(missingCopies));
        for (const Row& section : sections) {
            // Sections not yet assigned to a statement are offered unmarked. The look at `taken`
            // keeps one that is already listed through a copy from appearing twice.
            if (section[bgabschnitte.kf_id] == 0 && std::ranges::count(taken, section.key()) == 0)
                rows.push_back(sectionRow(section, false));
        }
    }
    return rows;
}

} // namespace

// Gives nothing if the project is not found or no object has its number; if several rows of the
// view match, the first is taken.
std::optional<Row> projectObject(Store& store, int projectId)
{
    const auto project = store.find(db::bgprojekte, projectId);
    if (!project)
        return {};
    const std::vector<Row> objects = store.rows(
        db::objektev, store.selection(), db::objekte.objnr == (*project)[db::bgprojekte.obj_id]);
    if (objects.empty())
        return {};
    return objects.front();
}

std::optional<std::pair<int, QString>> defaultAddress(Store& store, int parishId)
{
    using db::adressen, db::vk_adressen;
    // The level belongs to the condition because `vk_id` is read together with `vk_ebene`: the
    // same number under another level is not this parish. A link whose address is not found counts
    // as no address.
    const auto link =
        store.first(vk_adressen, vk_adressen.vk_ebene == Strukturebene::Kirchengemeinde
                                     && vk_adressen.vk_id == parishId);
    if (!link)
        return {};
    const auto address = store.find(adressen, (*link)[vk_adressen.adress_id]);
    if (!address)
        return {};
    return std::pair{address->key(), (*address)[adressen.anschrift]};
}

int makeNewKf(Store& store, int projectId, int predecessorId)
{
    return store.transaction([&] {
        // A predecessor that is asked for but not found is treated like none, so the draft then
        // starts a new series instead of failing.
        const auto predecessor =
            predecessorId > 0 ? store.find(kf, predecessorId) : std::optional<Row>();
        Row fresh = predecessor ? *predecessor : store.newRow(kf);
        // The copied row still has the predecessor's key. It is set to 0 so that the insert gives
        // a key of its own, which the function returns.
        fresh.set({{kf.lfdnr, 0}, {kf.proj_id, projectId}});
        if (!predecessor) {
            // With 3 as the highest series of the project the new one is 4. Reading and inserting
            // share the transaction. A draft with a predecessor skips this block and keeps both
            // series and address.
            const int highest =
                store.value(from(kf).where(kf.proj_id == projectId), maximum(kf.kfreihe));
            fresh.set(kf.kfreihe, highest + 1);
            if (const auto object = projectObject(store, projectId)) {
                if (const auto address = defaultAddress(store, (*object)[db::objekte.strue_id]))
                    fresh.set({{kf.adrs_id, address->first}, {kf.anschrift, address->second}});
            }
        }
        const int clerkId = store.value(
            from(db::bgprojekte).where(db::bgprojekte.lfdnr == projectId), db::bgprojekte.fsb_id);
        // Applied after the copying, so the project's clerk replaces the one taken from the
        // predecessor. If the project names no clerk, or one without `fit`, the copied clerk and
        // contact data stay.
        const auto clerk =
            store.first(db::sachbear, db::sachbear.lfdnr == clerkId && db::sachbear.fit);
        if (clerkId > 0 && clerk) {
            fresh.set({{kf.sb_id, clerkId},
                       {kf.durchwahl, (*clerk)[db::sachbear.telefon]},
                       {kf.fax, (*clerk)[db::sachbear.fax]},
                       {kf.email, (*clerk)[db::sachbear.email]}});
        }
        // Has to come after the copying as well: a valid predecessor would otherwise pass on its
        // validity and its date.
        fresh.set({{kf.festgestelltAm, Clock::today()}, {kf.gueltig, false}});
        return store.insertAll(kf, {fresh}).front();
    });
}

// Takes the amounts as they are stored now. For a draft statementCopy builds the missing copy from
// this row, so list and copy start out with the same figures.
Row sectionRow(const Row& section, bool marked)
{
    Row row(kfbalst);
    row.set({{kfbalst.lfdnr, section.key()},
             {kfbalst.banr, section[bgabschnitte.banr]},
             {kfbalst.marker, marked},
             {kfbalst.titel, section[bgabschnitte.titel]},
             {kfbalst.betrag1, section[bgabschnitte.betrag1]},
             {kfbalst.betrag2, section[bgabschnitte.betrag2]},
             {kfbalst.betrag3, section[bgabschnitte.betrag3]},
             {kfbalst.betrag4, section[bgabschnitte.betrag4]},
             {kfbalst.betrag5, section[bgabschnitte.betrag5]},
             {kfbalst.betrag6, section[bgabschnitte.betrag6]},
             {kfbalst.betrag7, section[bgabschnitte.betrag7]}});
    return row;
}

std::vector<Row> sectionPositions(Store& store, int sectionId, int firstRowId)
{
    using db::fiplakopf, db::fiplapos;
    const Select query =
        db::withProfile(from(fiplapos)
                            .join(fiplakopf, fiplakopf.lfdnr == fiplapos.fp_id)
                            .join(bgabschnitte, bgabschnitte.lfdnr == fiplapos.ba_id)
                            .where(fiplapos.ba_id == sectionId),
                        fiplapos.kp_id);
    std::vector<Row> rows;
    // Columns and target fields are matched by position alone: the 19 columns here and the 19
    // fields below have to stay in step, and a column added to one list needs its partner at the
    // same place in the other.
    for (const auto& record : store.records(
             query, {fiplapos.lfdnr, fiplapos.fp_id, fiplapos.kp_id, fiplapos.hhj_id,
                     fiplapos.auszahlbar, fiplapos.datum1, bgabschnitte.titel, bgabschnitte.banr,
                     bgabschnitte.proj_id, db::fmag.titel, db::fmae.titel, fiplapos.genehmigt,
                     fiplapos.auszahlbetrag, fiplapos.gebucht, fiplapos.korrektur, fiplakopf.status,
                     fiplakopf.fiphase, db::ktoprofil.fmag_id, db::ktoprofil.fma_id})) {
        Row row(projfpp);
        int cell = 0;
        for (const Field* field : std::initializer_list<const Field*>{
                 &projfpp.lfdnr, &projfpp.fp_id, &projfpp.kp_id, &projfpp.hhj_id,
                 &projfpp.auszahlbar, &projfpp.datum1, &projfpp.titel, &projfpp.banr,
                 &projfpp.proj_id, &projfpp.fikonto, &projfpp.fikonto, &projfpp.gen, &projfpp.nf,
                 &projfpp.te, &projfpp.korr, &projfpp.status, &projfpp.fiphase, &projfpp.fmag_id,
                 &projfpp.fma_id})
            row.setValue(*field, record[cell++]);
        // Cells 9 and 10, the two account titles, both went into `fikonto` above, which merely
        // kept the count in step. Here they are joined to one text with " - " between them.
        row.set(projfpp.fikonto, record[9].template as<QString>().trimmed() + " - "
                                     + record[10].template as<QString>().trimmed());
        // The section is not among the columns since the query is already limited to it.
        row.set({{projfpp.row_id, firstRowId++}, {projfpp.ba_id, sectionId}});
        rows.push_back(row);
    }
    return rows;
}

std::vector<Row> frozenPositions(Store& store, int kfId)
{
    using db::kf_positionen;
    std::vector<Row> rows;
    int rowId = 1;
    for (const Row& frozen : store.rows(kf_positionen, kf_positionen.kf_id == kfId)) {
        Row row(projfpp);
        // Fields are matched by name, so one that both tables have is carried over without being
        // listed here, and one that `kf_positionen` lacks keeps the value of an empty row. `lfdnr`
        // is left out because there it is the key of the frozen row; the position's key is in
        // `fpp_id`.
        for (const Field* field : projfpp.fields()) {
            if (const Field* same = kf_positionen.findField(field->name());
                same && field->name() != "lfdnr")
                row.setValue(*field, frozen.value(*same));
        }
        // Numbered in the order of reading, before the sort, so `row_id` identifies a row but does
        // not tell its place in the list.
        row.set({{projfpp.lfdnr, frozen[kf_positionen.fpp_id]}, {projfpp.row_id, rowId++}});
        rows.push_back(row);
    }
    sortBySection(rows);
    return rows;
}

void positioniereKf(Store& store, int kfId, const std::vector<Row>& sections)
{
    // The rows given here supply marks and keys only. The amounts are summed from the stored
    // sections, so figures changed just in the working rows do not reach the head.
    std::vector<int> marked;
    for (const Row& section : sections) {
        if (section[kfbalst.marker])
            marked.push_back(section[kfbalst.lfdnr]);
    }
    // The names on the left follow the order of the sums. `fi` is approved less corrections: a
    // `betrag3` of 1000 and a `betrag4` of 200 give 800, which is also stored as `en`.
    const auto [sk, ta, fi, te] =
        store.one(from(bgabschnitte).where(in(bgabschnitte.lfdnr, marked)),
                  sum(bgabschnitte.betrag1), sum(bgabschnitte.betrag6),
                  sum(bgabschnitte.betrag3 - bgabschnitte.betrag4), sum(bgabschnitte.betrag5));
    // Only a change is written, so that opening a draft twice leaves no trace in the protocol.
    const QDate today = Clock::today();
    // The test for null is needed because in SQL a comparison with null is not true, so a draft
    // without a date would not count as different.
    const Predicate differs = kf.festgestelltAm != today || isNull(kf.festgestelltAm) || kf.sk != sk
                              || kf.ta != ta || kf.fi != fi || kf.en != fi || kf.te != te;
    // The condition on `gueltig` leaves the head of a valid statement untouched even if its key is
    // passed in.
    store.update(kf, kf.lfdnr == kfId && !kf.gueltig && differs,
                 {{kf.festgestelltAm, today},
                  {kf.sk, sk},
                  {kf.ta, ta},
                  {kf.fi, fi},
                  {kf.en, fi},
                  {kf.te, te}});
}

Result<StatementWork> openStatement(Store& store, int projectId, int kfId)
{
    return store.transaction([&]() -> Result<StatementWork> {
        // Read before a statement may be created below, so both isOnlyDraft and the later test for
        // an empty list describe the project as it was found.
        const std::vector<Row> statements = store.rows(kf, kf.proj_id == projectId);
        const bool isOnlyDraft = statements.size() == 1 && !statements.front()[kf.gueltig];
        // Refused before anything is written. Key 0 passes, as it asks for a statement to be
        // chosen or created.
        if (kfId > 0 && std::ranges::find(statements, kfId, &Row::key) == statements.end())
            return refuse("Die Kostenfeststellung ist nicht mehr vorhanden!");
        if (kfId == 0)
            kfId = isOnlyDraft ? statements.front().key() : makeNewKf(store, projectId);
        const Row statement = store.find(kf, kfId).value();

        StatementWork work{.kfId = kfId, .isValid = statement[kf.gueltig]};
        // The first statement of a project counts like an only draft here, although isOnlyDraft is
        // false for it: the list of statements was still empty when that was worked out.
        work.sections = sectionList(store, statement, isOnlyDraft || statements.empty());
        // Returns ahead of the summing and of derive(), which would replace the booked amounts
        // with newly worked out ones.
        if (work.isValid) {
            work.positions = frozenPositions(store, kfId);
            return work;
        }
        positioniereKf(store, kfId, work.sections);
        for (const Row& section : work.sections) {
            if (!section[kfbalst.marker])
                continue;
            // nextRowId is asked anew for each marked section, after the rows of the previous ones
            // were added; a fixed start would give rows of different sections the same `row_id`.
            std::ranges::move(
                sectionPositions(store, section[kfbalst.lfdnr], nextRowId(work.positions)),
                std::back_inserter(work.positions));
        }
        for (Row& position : work.positions)
            derive(position);
        sortBySection(work.positions);
        return work;
    });
}

} // namespace fondara

/*
 * Builds the draft of a plan from its stored positions and later compares the two. Entries and
 * positions are matched by account profile and budget year, so an entry finds its position even
 * before it knows the key. The amount in an entry is net of corrections, and both loading and
 * comparing get it through financed(). Loading a proposal also writes, because leftover amounts
 * are cleared before the positions are read.
 */
#include "financing/logic/plan_draft.h"

#include "financing/tables/financing_views.h"

namespace fondara {

using db::fiplakopf, db::fiplapos, db::ve2fma;

namespace {

bool isEntryOf(const PlanEntry& entry, const Row& position)
{
    return entry.kpId == position[fiplapos.kp_id] && entry.jahr == position[fiplapos.hhj_id];
}

// Without a position, the mark or a positive approved amount is already a change. Otherwise net
// amounts are compared: 1000 approved with a correction of 200 equals an entry of 800.
bool differs(const PlanEntry& entry, const Row* position)
{
    if (!position)
        return entry.marker || entry.genehmigt.isPositive();
    return entry.vorschlag != (*position)[fiplapos.vorschlag]
           || entry.genehmigt != financed(*position)
           || entry.gesperrt != (*position)[fiplapos.gesperrt];
}

} // namespace

PlanEntry PlanEntry::of(const Row& entryRow)
{
    return {.kpId = entryRow[db::hhj_fma.kp_id],
            .jahr = entryRow[db::hhj_fma.hhj_id],
            .marker = entryRow[ve2fma.marker],
            .vorschlag = entryRow[ve2fma.planVorschlag],
            .genehmigt = entryRow[ve2fma.planGenehmigt],
            .gesperrt = entryRow[ve2fma.planGesperrt],
            .kontrolle = entryRow[ve2fma.kontrolle],
            .positionId = entryRow[ve2fma.fpp_id]};
}

// Profile and year are left out: of() takes them from `hhj_fma`, not from `ve2fma`.
Assignments PlanEntry::workColumns() const
{
    return {{ve2fma.marker, marker},           {ve2fma.planVorschlag, vorschlag},
            {ve2fma.planGenehmigt, genehmigt}, {ve2fma.planGesperrt, gesperrt},
            {ve2fma.kontrolle, kontrolle},     {ve2fma.fpp_id, positionId}};
}

bool PlanEntry::takesPart() const
{
    return positionId > 0 || marker || vorschlag.isPositive() || genehmigt.isPositive()
           || gesperrt.isPositive();
}

// Adding an entry may move the others in memory, so a reference from an earlier call must not be
// used afterwards.
PlanEntry& PlanDraft::entry(int kpId, int jahr)
{
    const auto found = std::ranges::find_if(
        entries, [&](const PlanEntry& entry) { return entry.kpId == kpId && entry.jahr == jahr; });
    return found != entries.end() ? *found : entries.emplace_back(PlanEntry{kpId, jahr});
}

Money PlanDraft::sumOf(Money PlanEntry::*amount) const
{
    Money total;
    for (const PlanEntry& entry : entries)
        total += entry.*amount;
    return total;
}

PlanDraft loadPlanDraft(Store& store, int planId)
{
    const auto [status, reserved] = store.one(from(fiplakopf).where(fiplakopf.lfdnr == planId),
                                              fiplakopf.status, fiplakopf.reserviert);
    const Predicate ofPlan = fiplapos.fp_id == planId;
    const Predicate hasLeftovers =
        ofPlan && (fiplapos.genehmigt > Money() || fiplapos.gesperrt > Money());
    // Has to run before the positions are read below, or the entries would take over the old
    // amounts.
    if (status == Planstatus::Vorschlag && store.any(fiplapos, hasLeftovers)) {
        store.update(fiplapos, hasLeftovers,
                     {{fiplapos.genehmigt, Money()}, {fiplapos.gesperrt, Money()}});
    }

    PlanDraft draft{planId, status, status, reserved};
    for (const Row& position : store.rows(fiplapos, ofPlan)) {
        PlanEntry& entry = draft.entry(position[fiplapos.kp_id], position[fiplapos.hhj_id]);
        // When several positions share a profile and year, the first one read fills the entry.
        if (entry.positionId > 0)
            continue;
        entry.marker = true;
        entry.vorschlag = position[fiplapos.vorschlag];
        // Both start equal, so that a save can tell by `kontrolle` whether the clerk has changed
        // the amount since.
        entry.genehmigt = entry.kontrolle = financed(position);
        entry.gesperrt = position[fiplapos.gesperrt];
        entry.positionId = position.key();
    }
    return draft;
}

// A plan that no longer exists gives false. A status that was chosen but not yet saved counts as a
// change.
bool checkFpp(Store& store, const PlanDraft& draft)
{
    const std::optional<Row> plan = store.find(fiplakopf, draft.planId);
    if (!plan)
        return false;
    if (draft.status != (*plan)[fiplakopf.status]
        || draft.reserviert != (*plan)[fiplakopf.reserviert])
        return true;

    const std::vector<Row> positions = store.rows(fiplapos, fiplapos.fp_id == draft.planId);
    const auto lacksEntry = [&](const Row& position) {
        return std::ranges::none_of(
            draft.entries, [&](const PlanEntry& entry) { return isEntryOf(entry, position); });
    };
    return std::ranges::any_of(positions, lacksEntry)
           || std::ranges::any_of(draft.entries, [&](const PlanEntry& entry) {
                  return entry.takesPart() && differs(entry, positionOf(entry, positions));
              });
}

// A raise is held as a negative correction: 1000 approved and -200 corrected finance 1200.
Money financed(const Row& position)
{
    return position[fiplapos.genehmigt] - position[fiplapos.korrektur];
}

// The result points into `positions` and is valid only while that vector stays unchanged; null
// when nothing matches.
const Row* positionOf(const PlanEntry& entry, const std::vector<Row>& positions)
{
    const auto found = std::ranges::find_if(
        positions, [&](const Row& position) { return isEntryOf(entry, position); });
    return found == positions.end() ? nullptr : &*found;
}

} // namespace fondara

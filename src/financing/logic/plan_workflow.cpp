/*
 * Moves a plan from one status to the next in two commands, choosing and saving, which both run
 * through changePlan(). That function works on a copy of the draft inside a transaction, after
 * checking that the stored status is still the one the draft knows and that the move is allowed.
 * Choosing saves the entries under the old status and presets amounts; saving replaces old
 * bookings, writes the positions and the status, and then books the reservation or approval.
 * Corrections booked while choosing are remembered in the draft, so that the checks of the later
 * save can ignore them.
 */
#include "financing/logic/plan_workflow.h"

#include "base/clock.h"
#include "financing/logic/cost_options.h"
#include "financing/logic/plan_bookings.h"
#include "financing/logic/plan_positions.h"
#include "financing/logic/sums.h"
#include "financing/tables/bookings.h"
#include "projects/tables/cost_positions.h"

namespace fondara {

using db::bagewerke, db::bpba, db::fiplakopf;
using enum Planstatus;

namespace {

Select planById(int planId)
{
    return from(fiplakopf).where(fiplakopf.lfdnr == planId);
}

// Approval is open from every status here; its cover is tested in performMove(). Settling needs an
// approved plan, planning cannot follow settlement, and no other status leads back to a proposal.
Outcome checkMove(Store& store, const PlanDraft& draft)
{
    const Planstatus stored = draft.storedStatus;
    if (draft.status == stored || draft.status == Genehmigt)
        return {};
    if (draft.status == Abgerechnet) {
        if (stored == Genehmigt)
            return fpAbrechnungsFreigabe(store, draft.planId);
        return refuse(
            "Dieser Statuswechsel ist nur über einen genehmigten Finanzierungsplan möglich!");
    }
    if (draft.status != Planung || stored == Abgerechnet)
        return refuse("Dieser Statuswechsel ist nicht möglich!");
    // The plan's own interim corrections are passed along, or the move that booked them would be
    // refused on saving.
    if (stored == Genehmigt && !changeStatusCheck(store, draft.planId, draft.interimCorrections))
        return refuse("Die Aufhebung der Genehmigung nok!");
    return {};
}

/// Runs `step` on a copy of the draft once its move to `status` is allowed, and keeps the copy
/// when all is stored.
Outcome changePlan(Store& store, PlanDraft& draft, Planstatus status,
                   const std::function<Outcome(PlanDraft&, const Row& plan)>& step)
{
    PlanDraft changed = draft;
    changed.status = status;
    const Outcome outcome = store.transaction([&]() -> Outcome {
        const std::optional<Row> plan = store.find(fiplakopf, draft.planId);
        // Another workstation may have moved or deleted the plan since the draft was loaded.
        if (!plan || (*plan)[fiplakopf.status] != draft.storedStatus)
            return planChangedElsewhere();
        if (Outcome allowed = checkMove(store, changed); !allowed)
            return allowed;
        return step(changed, *plan);
    });
    // Replaced only after the transaction has succeeded, so a failed command leaves the clerk's
    // entries as they were.
    if (outcome)
        draft = std::move(changed);
    return outcome;
}

// Only marked entries with a positive proposal are preset; the others keep their amount.
void planTheProposals(PlanDraft& draft)
{
    for (PlanEntry& entry : draft.entries) {
        if (entry.marker && entry.vorschlag.isPositive())
            entry.genehmigt = entry.vorschlag;
    }
}

Outcome prepareMove(Store& store, PlanDraft& draft, const Row& plan, bool isFinanceClerk)
{
    const Planstatus stored = draft.storedStatus;
    // Staying in the same status, settling and leaving settlement need no preparation.
    if (draft.status == stored || draft.status == Abgerechnet || stored == Abgerechnet)
        return {};

    // Saved under the old status, so that edits to an approved plan are still booked as
    // corrections. If 1000 was lowered to 900 before the approval is withdrawn, 100 is booked and
    // its key kept below.
    const auto corrections = savePositions(store, plan, stored, draft.entries);
    if (!corrections)
        return corrections.failure();
    // Appended, not replaced, because a status can be chosen more than once before the save.
    draft.interimCorrections.insert(draft.interimCorrections.end(), corrections->begin(),
                                    corrections->end());
    if (stored == Vorschlag)
        planTheProposals(draft);
    if (stored == Vorschlag && draft.status == Planung)
        draft.reserviert = isFinanceClerk;
    if (stored == Planung)
        draft.reserviert = false;
    return {};
}

/// An approval needs the entries to cover what the plan must finance.
Outcome checkCover(const PlanDraft& draft, Money toCover)
{
    // Equal is enough: entries of 700 and 300 cover 1000, while 700 and 299 do not.
    if (draft.sumOf(&PlanEntry::genehmigt) < toCover) {
        return refuse("Die Finanzierung kann nicht genehmigt werden, da noch keine Deckung "
                      "erreicht wurde!!");
    }
    return {};
}

Outcome performMove(Store& store, PlanDraft& draft, const Row& plan)
{
    // Taken now, because isApproval() compares with `storedStatus`, which is overwritten further
    // down.
    const bool approves = isApproval(draft);
    if (Outcome covered = approves ? checkCover(draft, plan[fiplakopf.korrektur]) : Outcome();
        !covered)
        return covered;
    // Also applies when a plan stays in planning: its reservations are deleted and booked afresh
    // from the saved positions.
    if (approves || draft.status == Planung) {
        // Only a final cost statement books on a plan that is not approved; those bookings stay.
        if (store.any(bpba, bpba.fp_id == draft.planId && bpba.betrag != Money()
                                && notIn(bpba.lfdnr, draft.interimCorrections)))
            return refuse("Auf diesen Finanzierungsplan wurde schon gebucht. Er kann nicht mehr "
                          "geändert werden!");
        deleteFpBuchungen(store, draft.planId);
    }
    std::vector<Row> positions;
    // Comes after the deletion and before the new bookings, which need the positions as they are
    // now stored.
    if (const auto saved = savePositions(store, plan, draft.status, draft.entries, &positions);
        !saved)
        return saved.failure();

    draft.storedStatus = draft.status;
    // A reservation exists only in planning; any other status clears the flag.
    draft.reserviert = draft.reserviert && draft.status == Planung;
    draft.interimCorrections.clear();
    Assignments state{{fiplakopf.status, draft.status}, {fiplakopf.reserviert, draft.reserviert}};
    if (approves) // the status changes, so the plan is written in any case
        state.push_back({fiplakopf.genehmigungVom, Clock::today()});
    // The condition skips the write when neither status nor flag changes.
    store.update(
        planById(draft.planId)
            .where(fiplakopf.status != draft.status || fiplakopf.reserviert != draft.reserviert),
        state);
    if (draft.reserviert)
        reserviereFiPlan(store, plan);
    if (approves)
        genehmigeFiPlan(store, plan, positions);
    return {};
}

} // namespace

Outcome chooseStatus(Store& store, PlanDraft& draft, Planstatus status, bool isFinanceClerk)
{
    return changePlan(store, draft, status, [&](PlanDraft& changed, const Row& plan) {
        return prepareMove(store, changed, plan, isFinanceClerk);
    });
}

// Going back from settled to approved is not an approval, so such a save neither tests the cover
// nor books and dates the plan again.
bool isApproval(const PlanDraft& draft)
{
    return draft.status == Genehmigt && draft.storedStatus < Genehmigt;
}

Outcome checkApproval(const PlanDraft& draft, const Row& plan)
{
    return isApproval(draft) ? checkCover(draft, plan[fiplakopf.korrektur]) : Outcome();
}

Outcome saveFiPlan(Store& store, PlanDraft& draft, bool withTotals)
{
    return changePlan(store, draft, draft.status, [&](PlanDraft& changed, const Row& plan) {
        Outcome saved = performMove(store, changed, plan);
        // Summed up after the positions are written, and only if that succeeded; the transaction
        // covers both.
        if (saved && withTotals)
            sumSectionAndProject(store, plan[fiplakopf.ba_id]);
        return saved;
    });
}

bool changeStatusCheck(Store& store, int planId, const std::vector<int>& ignoredBookings)
{
    const int sectionId = store.value(planById(planId), fiplakopf.ba_id);
    // The phase ranks before the plan's number: plan 5 in phase 3 counts as later than plan 7 in
    // phase 2.
    const Select lastFirst =
        from(fiplakopf)
            .where(fiplakopf.ba_id == sectionId)
            .orderBy({descending(fiplakopf.fiphase), descending(fiplakopf.lfdnr)});
    // A row without an amount is a booking that somebody started and never saved.
    return store.value(lastFirst, fiplakopf.lfdnr) == planId
           && !store.any(bpba, bpba.fp_id == planId && bpba.betrag != Money()
                                   && notIn(bpba.lfdnr, ignoredBookings));
}

// A cost position is open while it has no actual costs or its status is below `Gueltig`. One with
// costs of 500 but a lower status therefore still blocks the settlement. Only the plan's own
// section and phase are looked at.
Outcome fpAbrechnungsFreigabe(Store& store, int planId)
{
    const Select openCosts =
        planById(planId)
            .join(bagewerke,
                  bagewerke.ba_id == fiplakopf.ba_id && bagewerke.fiphase == fiplakopf.fiphase)
            .where(bagewerke.istkosten == Money() || bagewerke.status < Kostenstatus::Gueltig);
    if (store.any(openCosts.where(recordsCostPositions())))
        return refuse("FP-Abrechnung nicht möglich, siehe KoPos!");
    return {};
}

} // namespace fondara

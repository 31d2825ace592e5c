/*
 * Creates and deletes a section's financing plans and keeps their phase numbers consistent. The
 * number of approved plans is the phase that the next plan gets. That phase is stored in the
 * section, in the plan and in the plan's positions, so creating a plan first recounts it for the
 * section, and deleting one numbers all three anew. Deleting a position ends in the sums engine
 * instead, because the totals above it change.
 */
#include "financing/logic/plans.h"

#include "base/clock.h"
#include "financing/logic/plan_positions.h"
#include "financing/logic/sums.h"
#include "financing/tables/bookings.h"

namespace fondara {

using db::bgabschnitte, db::bpktoprofil, db::fiplakopf, db::fiplapos;

namespace {

// The row id breaks ties between plans of equal phase, so taking the first row or numbering them
// follows a fixed order.
Select plansOf(int sectionId)
{
    return from(fiplakopf)
        .where(fiplakopf.ba_id == sectionId)
        .orderBy({fiplakopf.fiphase, fiplakopf.lfdnr});
}

void setSectionPhase(Store& store, int sectionId, int phase)
{
    store.update(bgabschnitte, bgabschnitte.lfdnr == sectionId && bgabschnitte.fiphase != phase,
                 {{bgabschnitte.fiphase, phase}});
}

// The loop body runs at most once. A section without plans gives an empty list, and the new plan
// is then inserted without dates.
Assignments datesOfMainPlan(Store& store, int sectionId)
{
    Assignments dates;
    for (const Row& mainPlan : store.rows(plansOf(sectionId).limit(1))) {
        for (const auto* date : {&fiplakopf.datum1, &fiplakopf.datum2, &fiplakopf.datum3,
                                 &fiplakopf.datum4, &fiplakopf.datum5})
            dates.emplace_back(*date, mainPlan[*date]);
    }
    return dates;
}

// Numbers the plans from 0 in their present order: once phase 1 of 0, 1, 2 is deleted, the old 2
// becomes 1. The last plan decides the section's phase, here 2 if it is approved and 1 if not;
// without plans it is 0.
void renumberPhases(Store& store, int sectionId)
{
    int phase = 0;
    int sectionPhase = 0;
    for (const Row& plan : store.rows(plansOf(sectionId))) {
        if (plan[fiplakopf.fiphase] != phase)
            store.update(fiplakopf, plan.key(), {{fiplakopf.fiphase, phase}});
        sectionPhase = holds(fiplakopf.isApproved(), plan) ? phase + 1 : phase;
        ++phase;
    }
    // The positions copy the phase from their plan, so this has to follow the loop.
    store.update(from(fiplapos)
                     .join(fiplakopf, fiplakopf.lfdnr == fiplapos.fp_id)
                     .where(fiplakopf.ba_id == sectionId && fiplapos.fiphase != fiplakopf.fiphase),
                 {{fiplapos.fiphase, fiplakopf.fiphase}});
    setSectionPhase(store, sectionId, sectionPhase);
}

} // namespace

int checkFiPhasePlausib(Store& store, int sectionId)
{
    return store.transaction([&] {
        const int phase =
            store.count(fiplakopf, fiplakopf.ba_id == sectionId && fiplakopf.isApproved());
        setSectionPhase(store, sectionId, phase);
        return phase;
    });
}

int planOfPhase(Store& store, int sectionId, int phase)
{
    return store.value(plansOf(sectionId).where(fiplakopf.fiphase == phase), fiplakopf.lfdnr);
}

Result<int> createPlan(Store& store, int sectionId, int firstYear, int lastYear,
                       bool isFinanceClerk)
{
    // The result is kept from the transaction, so that a refusal does not undo the mended phase.
    Result<int> planId;
    store.transaction([&] {
        const std::optional<Row> section = store.find(bgabschnitte, sectionId);
        // Counts the plans instead of relying on the section's stored phase: with two approved
        // plans the new one gets phase 2. For an unknown section no row is updated.
        const int phase = checkFiPhasePlausib(store, sectionId);
        if (!section) {
            planId = conflict("BA konnte nicht ermittelt werden!");
        } else if (planOfPhase(store, sectionId, phase) > 0) {
            planId = refuse("Finanzierungsplan zu dieser Phase ist schon vorhanden!");
        } else {
            // Phase 0 has no earlier plan whose dates could be taken over.
            Assignments values = phase > 0 ? datesOfMainPlan(store, sectionId) : Assignments();
            const Planstatus status = isFinanceClerk ? Planstatus::Planung : Planstatus::Vorschlag;
            values.insert(values.end(), {{fiplakopf.ba_id, sectionId},
                                         {fiplakopf.fiphase, phase},
                                         {fiplakopf.sb_id, (*section)[bgabschnitte.sb_id]},
                                         {fiplakopf.fsb_id, (*section)[bgabschnitte.fsb_id]},
                                         {fiplakopf.fstart, firstYear},
                                         {fiplakopf.fende, lastYear},
                                         {fiplakopf.status, status},
                                         {fiplakopf.reserviert, isFinanceClerk}});
            planId = store.insert(fiplakopf, values);
        }
    });
    return planId;
}

void mendPlanYears(Store& store, int planId)
{
    // Each year is mended on its own, so 2005 and 0 become 2005 and this year.
    const auto mended = [](const Column<int>& year) {
        return choose(year < firstBudgetYear, constant(Clock::today().year()), year);
    };
    store.update(
        fiplakopf,
        fiplakopf.lfdnr == planId
            && (fiplakopf.fstart < firstBudgetYear || fiplakopf.fende < firstBudgetYear),
        {{fiplakopf.fstart, mended(fiplakopf.fstart)}, {fiplakopf.fende, mended(fiplakopf.fende)}});
}

Outcome deletePlan(Store& store, int planId)
{
    return store.transaction([&]() -> Outcome {
        const std::optional<Row> plan = store.find(fiplakopf, planId);
        if (!plan)
            return conflict("Finanzierungsplan wurde nicht gefunden!");
        if (store.any(fiplapos, fiplapos.fp_id == planId)) {
            return refuse("Dieser Datensatz ist noch mit einer Tabelle verknüpft und kann nicht "
                          "gelöscht werden!");
        }
        store.remove(fiplakopf, planId);
        store.remove(bpktoprofil, bpktoprofil.fp_id == planId);
        // The plan has to be gone by now, or it would be numbered with the others. Its section id
        // comes from the row read above.
        renumberPhases(store, (*plan)[fiplakopf.ba_id]);
        return {};
    });
}

Outcome checkDeletePosition(Store& store, int positionId)
{
    const Select position = from(fiplapos)
                                .join(fiplakopf, fiplakopf.lfdnr == fiplapos.fp_id)
                                .where(fiplapos.lfdnr == positionId);
    // One row allows the deletion: nothing is financed, or the plan is not binding. An unknown
    // position yields no row and is refused.
    if (store.any(position.where(fiplapos.finanziert() == Money() || !fiplakopf.isBinding())))
        return {};
    return refuse("Das Löschen der Finanzierungsposition ist nicht möglich!");
}

Outcome deletePosition(Store& store, int positionId)
{
    return store.transaction([&]() -> Outcome {
        // Asked again inside the transaction, since the answer may have changed after the user was
        // asked.
        if (Outcome allowed = checkDeletePosition(store, positionId); !allowed)
            return allowed;
        // The project is reached through the position's own row, so it must be read before that
        // row goes.
        const int projectId =
            store.value(from(fiplapos)
                            .join(bgabschnitte, bgabschnitte.lfdnr == fiplapos.ba_id)
                            .where(fiplapos.lfdnr == positionId),
                        bgabschnitte.proj_id);
        removePositions(store, {positionId});
        sumProjekt(store, projectId, true);
        return {};
    });
}

} // namespace fondara

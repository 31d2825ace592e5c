/*
 * Computes the costs, needs and sums of a section or plan from the stored rows. The small `Select`
 * helpers give the rows of one section, and the public methods put conditional sums on them, so
 * that one statement often yields several figures. `getFinBetrag` is the widest path: it picks a
 * rule by the number of plans and by whether cost positions are recorded, and draws on the phase
 * figures or on `getAktFinBedarf`.
 */
#include "financing/logic/figures.h"

#include "financing/logic/cost_options.h"
#include "financing/tables/bookings.h"
#include "projects/tables/cost_positions.h"

namespace fondara {

using db::bagewerke, db::bgabschnitte, db::bpba, db::bpbakst, db::fiplakopf, db::fiplapos;

namespace {

Select section(int sectionId)
{
    return from(bgabschnitte).where(bgabschnitte.lfdnr == sectionId);
}

Select costPositions(int sectionId)
{
    return from(bagewerke).where(bagewerke.ba_id == sectionId);
}

Select plans(int sectionId)
{
    return from(fiplakopf).where(fiplakopf.ba_id == sectionId);
}

Expr<Money> enteredCost()
{
    return choose(bgabschnitte.istkosten > Money(), bgabschnitte.istkosten,
                  bgabschnitte.sollkosten);
}

// Splits the cost between the plans of a section. Say phase 1 is planned at 100 and settled at
// 130, and phase 2 has no cost of its own: the plan of phase 1 gets 100 and the one of phase 2
// gets the remaining 30. The result can be negative, and the caller raises it to zero.
Money amountByCostPositions(Store& store, const Row& plan, int phase, int planCount, int lastPhase)
{
    const int sectionId = plan[fiplakopf.ba_id];
    const Money planned = getBaPhasenSK(store, sectionId, phase);
    const Money actual = getBaPhasenIK(store, sectionId, phase, true);
    if (planCount <= 1)
        return actual.isPositive() ? actual : planned;
    if (actual > planned) {
        // The overrun is passed on if this plan is not in the last phase and the next phase has no
        // planned cost. Otherwise this plan carries the full actual cost.
        const bool overrunIsLeftToLaterPlan =
            plan[fiplakopf.fiphase] != lastPhase
            && getBaPhasenSK(store, sectionId, phase + 1).isZero();
        return overrunIsLeftToLaterPlan ? planned : actual;
    }
    // Here the phase has neither planned nor settled cost, so what is left is the overrun of the
    // phase before. Its actual cost counts whether settled or not.
    if (planned.isZero())
        return getBaPhasenIK(store, sectionId, phase - 1)
               - getBaPhasenSK(store, sectionId, phase - 1);
    return actual.isZero() ? planned : actual;
}

} // namespace

Money getAktFinBedarf(Store& store, int sectionId)
{
    // The two conditions exclude each other, so a position counts once. Planned 100 without actual
    // cost and planned 80 with actual 90 give 190. A negative actual cost matches neither and adds
    // nothing.
    const auto listedCost = sum(bagewerke.sollkosten, bagewerke.istkosten == Money())
                            + sum(bagewerke.istkosten, bagewerke.istkosten > Money());
    // Approved plans count with `finanziert()`, plans still in planning with their approved amount
    // if they are reserved. A draft that is not reserved takes nothing off the need.
    const auto financed =
        sum(fiplakopf.finanziert(), fiplakopf.isApproved())
        + sum(fiplakopf.genehmigt, fiplakopf.status == Planstatus::Planung && fiplakopf.reserviert);
    const auto cost =
        choose(recordsCostPositions(), scalar(costPositions(sectionId), listedCost), enteredCost());
    return store.value(section(sectionId), cost - scalar(plans(sectionId), financed));
}

Money holBaPhasenKst(Store& store, int sectionId, int phase)
{
    // The overrun is netted over the whole earlier phase, and positions without actual cost count
    // against it. Planned 100 with actual 120 and planned 50 with actual 0 give 20 - 50 = -30, so
    // nothing is added.
    const auto [planned, overrun] =
        store.one(costPositions(sectionId), sum(bagewerke.sollkosten, bagewerke.fiphase == phase),
                  sum(bagewerke.istkosten - bagewerke.sollkosten, bagewerke.fiphase == phase - 1));
    return phase > 0 && overrun.isPositive() ? planned + overrun : planned;
}

Money getBaPhasenSK(Store& store, int sectionId, int phase)
{
    return store.value(costPositions(sectionId).where(bagewerke.fiphase == phase),
                       sum(bagewerke.sollkosten));
}

Money getBaPhasenIK(Store& store, int sectionId, int phase, bool settledOnly)
{
    // The empty predicate sets no condition, so that unsettled positions are summed as well.
    const Predicate counts =
        settledOnly ? bagewerke.status == Kostenstatus::Abgerechnet : Predicate();
    return store.value(costPositions(sectionId).where(bagewerke.fiphase == phase),
                       sum(bagewerke.istkosten, counts));
}

Money getFinBetrag(Store& store, int planId, int phase)
{
    const std::optional<Row> plan = store.find(fiplakopf, planId);
    if (!plan)
        return {};
    const int sectionId = (*plan)[fiplakopf.ba_id];
    const auto [planCount, lastPhase, hasCostPositions] = store.one(
        plans(sectionId), countRows(), maximum(fiplakopf.fiphase), recordsCostPositions());

    Money amount;
    if (hasCostPositions)
        amount = amountByCostPositions(store, *plan, phase, planCount, lastPhase);
    else if (planCount <= 1)
        amount = store.value(section(sectionId), enteredCost());
    else
        amount =
            std::max((*plan)[fiplakopf.genehmigt], Money()) + getAktFinBedarf(store, sectionId);
    return std::max(amount, Money());
}

Money holFiSumme(Store& store, int sectionId, int phase)
{
    const auto cost =
        choose(bagewerke.status == Kostenstatus::Abgerechnet && bagewerke.istkosten > Money(),
               bagewerke.istkosten, bagewerke.sollkosten);
    const auto listed = scalar(costPositions(sectionId), sum(cost, bagewerke.fiphase == phase));
    // The test asks for cost positions in the whole section, not in this phase. A section that has
    // some, but none in `phase`, does not fall back to its own planned cost.
    return store.value(section(sectionId),
                       choose(exists(costPositions(sectionId)), listed, bgabschnitte.sollkosten));
}

Money bmSummen(Store& store, int sectionId)
{
    return store.value(section(sectionId), bgabschnitte.sollkosten + bgabschnitte.nachtrag);
}

Money getBaKoPoIstKst(Store& store, int costPositionId)
{
    return store.value(from(bpbakst).where(bpbakst.kstpos_id == costPositionId),
                       sum(bpbakst.betrag));
}

CostSums sumBagewerke(Store& store, int sectionId)
{
    // The tuple fills `CostSums` by place, so the sums must stay in the order of its members.
    // Swapping two of the amounts would still compile.
    return std::make_from_tuple<CostSums>(
        store.one(costPositions(sectionId), sum(bagewerke.sollkosten),
                  sum(bagewerke.sollkosten, bagewerke.fiphase > 0), sum(bagewerke.istkosten),
                  minimum(bagewerke.datum), maximum(bagewerke.datum)));
}

PositionSums sumBaFiplan(Store& store, int planId)
{
    return std::make_from_tuple<PositionSums>(
        store.one(from(fiplapos).where(fiplapos.fp_id == planId), minimum(fiplapos.hhj_id),
                  maximum(fiplapos.hhj_id), sum(fiplapos.vorschlag), sum(fiplapos.genehmigt),
                  sum(fiplapos.gesperrt), sum(fiplapos.auszahlbetrag), sum(fiplapos.gebucht),
                  sum(fiplapos.korrektur)));
}

BookingSums sumBaBuchung(Store& store, int sectionId)
{
    // The comparison relies on the order of the `Buchungsart` values: kinds up to and including
    // `Genehmigung` are left out, as are cancelled and zero bookings.
    const Select valid =
        from(bpba).where(bpba.ba_id == sectionId && !bpba.storniert
                         && bpba.art_id > Buchungsart::Genehmigung && bpba.betrag != Money());
    return std::make_from_tuple<BookingSums>(
        store.one(valid, minimum(bpba.datum), maximum(bpba.datum), countRows(), sum(bpba.betrag)));
}

} // namespace fondara

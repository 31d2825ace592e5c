/*
 * Recomputes the stored totals of positions, plans, sections and projects with statements that
 * work on sets of rows. The helpers take a predicate, so the same code serves one row or all rows
 * below a section or project. Each level reads what the level below has stored, so the calls must
 * run from the bottom up. The public functions differ in where they enter that chain, how far they
 * go and which years they let through.
 */
#include "financing/logic/sums.h"

#include "base/clock.h"
#include "financing/logic/cost_options.h"
#include "financing/tables/bookings.h"
#include "projects/tables/cost_positions.h"
#include "store/totals.h"

namespace fondara {

using db::bagewerke, db::bgabschnitte, db::bgprojekte, db::bpba, db::bpbakst, db::bpktoprofil,
    db::fiplakopf, db::fiplapos;

namespace {

// The limit itself is already excluded: 2199 is passed up, 2200 is not.
constexpr int firstImplausibleYear = 2200;

/// `which` may name the position and its plan.
void sumPositions(Store& store, const Predicate& which)
{
    using enum Buchungsart;
    const Select booked = from(bpba).where(bpba.kto_id == fiplapos.lfdnr && !bpba.storniert);
    // The amounts count without their sign and the kind decides the direction: payments of 500 and
    // 200 with a repayment of 100 give 600. Corrections further down keep their sign.
    const auto paid = sum(abs(bpba.betrag), bpba.art_id == Auszahlung)
                      - sum(abs(bpba.betrag), in(bpba.art_id, {Rueckzahlung, AlteRueckzahlung}));

    // An approved plan is measured by its approval entries, any other by its reservations.
    const auto bindingKind = choose(fiplakopf.isApproved(), constant(Genehmigung), Reservierung);
    const Select binding =
        from(bpktoprofil)
            .where(bpktoprofil.gkto_id == fiplapos.lfdnr && bpktoprofil.art_id == bindingKind
                   && !bpktoprofil.storniert);
    // Where this does not hold, as for a proposal, the approved amount stays as entered instead of
    // being overwritten from a log.
    const Predicate isBooked =
        fiplakopf.isApproved() || (fiplakopf.status == Planstatus::Planung && fiplakopf.reserviert);

    Totals{from(fiplapos).join(fiplakopf, fiplakopf.lfdnr == fiplapos.fp_id).where(which)}
        .set(fiplapos.genehmigt,
             choose(isBooked, abs(scalar(binding, sum(bpktoprofil.betrag))), fiplapos.genehmigt))
        .set(fiplapos.gebucht, scalar(booked, paid))
        .set(fiplapos.korrektur, scalar(booked, sum(bpba.betrag, bpba.art_id == Korrektur)))
        .storeIn(store);
}

/// The totals that the clerk's entries alone decide.
Totals enteredPlanTotals(const Predicate& which)
{
    // The left join keeps a plan without positions in the result, and `coalesce` then leaves its
    // years as they are. Nothing is stored here, so that a caller can add further totals to the
    // same statement.
    return Totals{from(fiplakopf)
                      .leftJoin(fiplapos, fiplapos.fp_id == fiplakopf.lfdnr)
                      .where(which)
                      .groupBy({fiplakopf.lfdnr})}
        .set(fiplakopf.fstart, coalesce(minimum(fiplapos.hhj_id), fiplakopf.fstart))
        .set(fiplakopf.fende, coalesce(maximum(fiplapos.hhj_id), fiplakopf.fende))
        .set(fiplakopf.vorschlag, sum(fiplapos.vorschlag))
        .set(fiplakopf.genehmigt, sum(fiplapos.genehmigt))
        .set(fiplakopf.gesperrt, sum(fiplapos.gesperrt));
}

void sumPlans(Store& store, const Predicate& which)
{
    // Booked amounts and corrections are read as `sumPositions` stored them, so that has to run
    // first.
    enteredPlanTotals(which)
        .set(fiplakopf.auszahlbetrag, sum(fiplapos.auszahlbetrag))
        .set(fiplakopf.gebucht, sum(fiplapos.gebucht))
        .set(fiplakopf.korrektur, sum(fiplapos.korrektur))
        .storeIn(store);
}

Select sectionsWithPlans(const Predicate& which)
{
    return from(bgabschnitte)
        .leftJoin(fiplakopf, fiplakopf.ba_id == bgabschnitte.lfdnr)
        .where(which)
        .groupBy({bgabschnitte.lfdnr});
}

Totals sectionFinancing(const Predicate& which)
{
    // Only binding plans count towards the approved amount, but corrections and booked amounts
    // come from all plans of the section.
    return Totals{sectionsWithPlans(which)}
        .set(bgabschnitte.genehmigt, sum(fiplakopf.genehmigt, fiplakopf.isBinding()))
        .set(bgabschnitte.korrigiert, sum(fiplakopf.korrektur))
        .set(bgabschnitte.gebucht, sum(fiplakopf.gebucht));
}

void setFinancingYears(Totals& totals, const Column<int>& first, const Column<int>& last)
{
    // This year always widens the span. In 2024, plans for 2026 to 2028 give 2024 to 2028, and
    // plans for 2015 to 2018 give 2015 to 2024.
    const auto thisYear = constant(Clock::today().year());
    totals.set(bgabschnitte.fijstart, least(thisYear, minimum(first)))
        .set(bgabschnitte.fijende, greatest(thisYear, maximum(last)));
}

// Refers to the section of the enclosing statement. Used as a subquery, since joining cost
// positions beside the plans would repeat rows and multiply the sums.
Select costPositionsOfSection()
{
    return from(bagewerke).where(bagewerke.ba_id == bgabschnitte.lfdnr);
}

/// A section's costs: from its cost positions where `fromPositions` holds, else as entered.
struct SectionCosts
{
    // Only builds expressions; the amounts are read when the totals are stored.
    explicit SectionCosts(const Predicate& fromPositions)
    {
        const auto cost = [&](const Expr<Money>& total, const Column<Money>& entered) {
            return choose(fromPositions, scalar(costPositionsOfSection(), total), entered);
        };
        planned = cost(sum(bagewerke.sollkosten), bgabschnitte.sollkosten);
        // A part of the planned cost, not an addition to it: 100 in phase 0 and 30 in phase 1 give
        // 130 planned and 30 follow-up.
        followUp = cost(sum(bagewerke.sollkosten, bagewerke.fiphase > 0), bgabschnitte.nachtrag);
        actual = cost(sum(bagewerke.istkosten), bgabschnitte.istkosten);
    }

    Expr<Money> planned, followUp, actual;
};

void sumSections(Store& store, const Predicate& which)
{
    // Turns the choice of sections into one of plans, which `sumPositions` can use too because it
    // joins each position with its plan.
    const Predicate theirPlans =
        in(fiplakopf.ba_id, from(bgabschnitte).where(which), bgabschnitte.lfdnr);
    sumPositions(store, theirPlans);
    sumPlans(store, theirPlans);

    // A section without cost positions keeps the costs that were entered, even when the option is
    // on.
    const SectionCosts costs(recordsCostPositions() && exists(costPositionsOfSection()));
    const auto financed =
        sum(fiplakopf.genehmigt, fiplakopf.isBinding()) - sum(fiplakopf.korrektur);
    Totals totals = sectionFinancing(which);
    setFinancingYears(totals, fiplakopf.fstart, fiplakopf.fende);
    // With no planned cost, 100 approved less 20 corrected gives a planned cost of 80. A planned
    // cost above zero takes precedence, however much is financed.
    totals
        .set(bgabschnitte.sollkosten,
             choose(financed > Money() && costs.planned <= Money(), financed, costs.planned))
        .set(bgabschnitte.nachtrag, costs.followUp)
        .set(bgabschnitte.istkosten, costs.actual)
        .storeIn(store);
}

void sumProjects(Store& store, const Predicate& which,
                 int yearLimit = std::numeric_limits<int>::max())
{
    Totals totals{from(bgprojekte)
                      .leftJoin(bgabschnitte, bgabschnitte.proj_id == bgprojekte.lfdnr)
                      .where(which)
                      .groupBy({bgprojekte.lfdnr})};
    // A year at or beyond the limit leaves the project's stored year in place.
    const auto setYear = [&](const Column<int>& column, const Expr<int>& year) {
        totals.set(column, choose(year < yearLimit, year, column));
    };
    setYear(bgprojekte.beginn, minimum(bgabschnitte.beginn));
    setYear(bgprojekte.ende, maximum(bgabschnitte.ende));
    setYear(bgprojekte.fijstart, minimum(bgabschnitte.fijstart));
    setYear(bgprojekte.fijende, maximum(bgabschnitte.fijende));

    using T = db::TotalsTable;
    // Projects and sections share these six columns, so each amount is the sum of its namesake.
    for (auto amount :
         {&T::betrag1, &T::betrag2, &T::betrag3, &T::betrag4, &T::betrag5, &T::betrag6})
        totals.set(bgprojekte.*amount, sum(bgabschnitte.*amount));
    // A project without sections still has one row from the left join, which must not be counted
    // as a section.
    totals.set(bgprojekte.anzba, countRows(!isNull(bgabschnitte.lfdnr))).storeIn(store);
}

void sumProject(Store& store, int projectId, int yearLimit = std::numeric_limits<int>::max())
{
    sumProjects(store, bgprojekte.lfdnr == projectId, yearLimit);
}

/// The project of a section, for a statement that would otherwise need its id first.
Predicate projectOfSection(int sectionId)
{
    return in(bgprojekte.lfdnr, from(bgabschnitte).where(bgabschnitte.lfdnr == sectionId),
              bgabschnitte.proj_id);
}

void sumCostPositions(Store& store, const Predicate& which)
{
    const Select invoices = from(bpbakst).where(bpbakst.kstpos_id == bagewerke.lfdnr);
    Totals{from(bagewerke).where(which)}
        .set(bagewerke.istkosten, scalar(invoices, sum(bpbakst.betrag)))
        .storeIn(store);
}

} // namespace

void sumFpPos(Store& store, int positionId)
{
    sumPositions(store, fiplapos.lfdnr == positionId);
}

void sumFiPlan(Store& store, int planId)
{
    store.transaction([&] {
        sumPositions(store, fiplakopf.lfdnr == planId);
        sumPlans(store, fiplakopf.lfdnr == planId);
    });
}

void sumBauabschnitt(Store& store, int sectionId)
{
    store.transaction([&] { sumSections(store, bgabschnitte.lfdnr == sectionId); });
}

void sumProjekt(Store& store, int projectId, bool withSections)
{
    store.transaction([&] {
        if (withSections)
            sumSections(store, bgabschnitte.proj_id == projectId);
        // Has to come after the sections, whose stored totals and years it reads.
        sumProject(store, projectId, firstImplausibleYear);
    });
}

void sumSectionAndProject(Store& store, int sectionId)
{
    store.writing([&] {
        sumSections(store, bgabschnitte.lfdnr == sectionId);
        sumProjects(store, projectOfSection(sectionId), firstImplausibleYear);
    });
}

void projektSummen(Store& store, int projectId)
{
    sumProject(store, projectId);
}

// Skips the section's costs and financing years, which this path leaves as stored. The project is
// summed without a year limit.
void projRefNachBu(Store& store, int positionId)
{
    store.transaction([&] {
        const auto [planId, sectionId] = store.one(
            from(fiplapos).where(fiplapos.lfdnr == positionId), fiplapos.fp_id, fiplapos.ba_id);
        sumFpPos(store, positionId);
        sumPlans(store, fiplakopf.lfdnr == planId);
        sectionFinancing(bgabschnitte.lfdnr == sectionId).storeIn(store);
        sumProjects(store, projectOfSection(sectionId));
    });
}

void refBauabschnitt(Store& store, int sectionId)
{
    // Joins down to the positions, so a plan's row appears once for each of them. That is why the
    // amounts below are summed from the positions; the plan's own totals would be counted
    // repeatedly.
    Totals totals{sectionsWithPlans(bgabschnitte.lfdnr == sectionId)
                      .leftJoin(fiplapos, fiplapos.fp_id == fiplakopf.lfdnr)};
    // Unlike in `sumSections`, the option alone decides here, and no financed amount stands in for
    // a missing planned cost.
    const SectionCosts costs(recordsCostPositions());
    setFinancingYears(totals, fiplapos.hhj_id, fiplapos.hhj_id);
    totals.set(bgabschnitte.sollkosten, costs.planned)
        .set(bgabschnitte.nachtrag, costs.followUp)
        .set(bgabschnitte.istkosten, costs.actual)
        .set(bgabschnitte.genehmigt, sum(fiplapos.genehmigt, fiplakopf.isBinding()))
        .set(bgabschnitte.korrigiert, sum(fiplapos.korrektur))
        .set(bgabschnitte.gebucht, sum(fiplapos.gebucht));

    store.transaction([&] {
        // Must precede the section, whose actual cost adds up these rows. If either option is off,
        // the predicate matches nothing and the stored costs stay.
        sumCostPositions(store, bagewerke.ba_id == sectionId && recordsCostPositions()
                                    && recordsInvoices());
        totals.storeIn(store);
    });
}

void sumInvoices(Store& store, int costPositionId)
{
    sumCostPositions(store, bagewerke.lfdnr == costPositionId);
}

void fpSummen(Store& store, int planId)
{
    enteredPlanTotals(fiplakopf.lfdnr == planId).storeIn(store);
}

} // namespace fondara

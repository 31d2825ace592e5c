/*
 * Writes the bookings that follow from a plan: reservation, approval, payment and correction.
 * `sectionBooking` and `accountBooking` turn a position into a row for one log, and the commands
 * collect such rows and insert them together. Approval has a fixed order, since the account years
 * are raised from the rows that were just written to the account log. The methods open no
 * transaction themselves.
 */
#include "financing/logic/plan_bookings.h"

#include "accounts/tables/budget_year.h"
#include "financing/logic/texts.h"

namespace fondara {

using db::bgabschnitte, db::bpba, db::bpktoprofil, db::fiplakopf, db::fiplapos, db::hhj_fma;

namespace {

/// One row of the account log for each amount.
void bucheKp(Store& store, Buchungsart kind, const QString& title,
             const std::vector<PositionAmount>& amounts)
{
    const char* note = kind == Buchungsart::Reservierung ? "Reservierung im Finanzierungsplan"
                                                         : "Korrektur im Finanzierungsplan";
    std::vector<Row> rows;
    for (const auto& [position, amount] : amounts) {
        rows.push_back(accountBooking(store, position, kind, amount));
        rows.back().set({{bpktoprofil.titel, title}, {bpktoprofil.info, note}});
    }
    store.insertAll(bpktoprofil, std::move(rows));
}

/// Pays out the whole approved amount of each position.
void ausbuchen(Store& store, const QString& title, const std::vector<Row>& positions)
{
    std::vector<Row> rows;
    std::vector<int> keys;
    // Rows and keys are collected in one pass, so that the payments and the update of the
    // positions cover the same set.
    for (const Row& position : positions) {
        keys.push_back(position.key());
        rows.push_back(
            sectionBooking(store, position, Buchungsart::Auszahlung, position[fiplapos.genehmigt]));
        rows.back().set({{bpba.titel, title},
                         {bpba.thhj_id, position[fiplapos.hhj_id]},
                         {bpba.tkto_id, position[fiplapos.kp_id]}});
    }
    store.insertAll(bpba, std::move(rows));
    // Sets `gebucht` to the approved amount instead of adding to it, to match the payment of the
    // whole amount.
    store.update(fiplapos, in(fiplapos.lfdnr, keys), {{fiplapos.gebucht, fiplapos.genehmigt}});
}

// Adds the plan's approvals to the years of its account profiles. The bookings must be in the
// account log beforehand, and a second call would add the same amounts again.
void raiseAccountYears(Store& store, int planId)
{
    // Grouping gives one row per year and profile. Joined ungrouped, several positions on the same
    // account would meet one `hhj_fma` row with separate amounts.
    Derived approved{"approved", from(bpktoprofil)
                                     .where(bpktoprofil.fp_id == planId
                                            && bpktoprofil.art_id == Buchungsart::Genehmigung)
                                     .groupBy({bpktoprofil.hhj_id, bpktoprofil.kp_id})};
    const Predicate itsYear = approved.column(bpktoprofil.hhj_id) == hhj_fma.hhj_id
                              && approved.column(bpktoprofil.kp_id) == hhj_fma.kp_id;
    // Approvals are booked as negative amounts, so -300 and -200 in one group raise the year by
    // 500.
    const auto amount = approved.column(abs(sum(bpktoprofil.betrag)));
    store.update(from(hhj_fma).join(approved, itsYear),
                 {{hhj_fma.genehmigt, hhj_fma.genehmigt + amount}});
}

QHash<int, QString> accountTitles(Store& store, int planId)
{
    const Select positions =
        db::withProfile(from(fiplapos).where(fiplapos.fp_id == planId), fiplapos.kp_id);
    // A missing title is replaced by a visible placeholder; in a concatenation a null could
    // otherwise blank the whole text.
    const auto title =
        concat({coalesce(db::fmag.titel, "GK?? "), ": ", coalesce(db::fmae.titel, "UK??")});
    QHash<int, QString> titles;
    for (const auto& [positionId, text] : store.list(positions, fiplapos.lfdnr, title))
        titles[positionId] = text;
    return titles;
}

} // namespace

// Builds a row of the section log without inserting it, so the caller can still add a title or
// target account. The position is the account of the booking.
Row sectionBooking(Store& store, const Row& position, Buchungsart kind, Money amount)
{
    // A correction is booked against the account profile of the position, other kinds against its
    // section.
    const int counterpart =
        position[kind == Buchungsart::Korrektur ? fiplapos.kp_id : fiplapos.ba_id];
    return store.newRow(bpba, {{bpba.art_id, kind},
                               {bpba.betrag, amount},
                               {bpba.kto_id, position.key()},
                               {bpba.gkto_id, counterpart},
                               {bpba.hhj_id, position[fiplapos.hhj_id]},
                               {bpba.ba_id, position[fiplapos.ba_id]},
                               {bpba.fp_id, position[fiplapos.fp_id]}});
}

// The counterpart of `sectionBooking`: here the position stands in `gkto_id`, and the profile is
// the account. Cancelling matches `gkto_id` here with `kto_id` there to find the twin of a
// correction, so the two must stay in step.
Row accountBooking(Store& store, const Row& position, Buchungsart kind, Money amount)
{
    return store.newRow(bpktoprofil, {{bpktoprofil.art_id, kind},
                                      {bpktoprofil.betrag, amount},
                                      {bpktoprofil.kp_id, position[fiplapos.kp_id]},
                                      {bpktoprofil.gkto_id, position.key()},
                                      {bpktoprofil.hhj_id, position[fiplapos.hhj_id]},
                                      {bpktoprofil.ba_id, position[fiplapos.ba_id]},
                                      {bpktoprofil.fp_id, position[fiplapos.fp_id]}});
}

void deleteFpBuchungen(Store& store, int planId)
{
    store.remove(bpba, bpba.fp_id == planId);
    store.remove(bpktoprofil, bpktoprofil.fp_id == planId);

    // The guard lives until the end of the method, so it covers the reset of the totals but not
    // the two removals above.
    const Store::Unrecorded recomputed(store);
    store.update(fiplapos,
                 fiplapos.fp_id == planId
                     && (fiplapos.gebucht != Money() || fiplapos.korrektur != Money()),
                 {{fiplapos.gebucht, Money()}, {fiplapos.korrektur, Money()}});
}

void reserviereFiPlan(Store& store, const Row& plan)
{
    std::vector<PositionAmount> amounts;
    for (const Row& position : store.rows(fiplapos, fiplapos.fp_id == plan.key()))
        amounts.push_back({position, -position[fiplapos.genehmigt]});
    bucheKp(store, Buchungsart::Reservierung, planBookingTitle(store, plan[fiplakopf.ba_id]),
            amounts);
}

void genehmigeFiPlan(Store& store, const Row& plan, const std::vector<Row>& positions)
{
    std::vector<PositionAmount> approvals;
    std::vector<Row> notPayable;
    for (const Row& position : positions) {
        if (!position[fiplapos.genehmigt].isPositive())
            continue;
        approvals.push_back({position, -position[fiplapos.genehmigt]});
        // A position that is not `auszahlbar` is paid out in full at once, in addition to its
        // approval.
        if (!position[fiplapos.auszahlbar])
            notPayable.push_back(position);
    }

    const int sectionId = plan[fiplakopf.ba_id];
    const QString title = planBookingTitle(store, sectionId);
    bucheKp(store, Buchungsart::Genehmigung, title, approvals);
    if (!notPayable.empty())
        ausbuchen(store, title, notPayable);
    // Must follow the approval rows written above, since it sums them from the log.
    raiseAccountYears(store, plan.key());
    // The section moves on to the phase after this plan: approving a plan of phase 0 sets it to 1.
    store.update(bgabschnitte, sectionId, {{bgabschnitte.fiphase, plan[fiplakopf.fiphase] + 1}});
}

// Books each correction twice with the same amount, once per log, and returns the keys of the
// section log's rows. The section rows go in first; `twinOf` in the cancellation relies on that
// when it prefers the later of two equally near rows.
std::vector<int> korrekturFiPos(Store& store, const Row& plan,
                                const std::vector<PositionAmount>& corrections)
{
    if (corrections.empty())
        return {};
    const QHash<int, QString> titles = accountTitles(store, plan.key());
    std::vector<Row> rows;
    for (const auto& [position, amount] : corrections) {
        rows.push_back(sectionBooking(store, position, Buchungsart::Korrektur, amount));
        // A position that is not stored in this plan has no entry in the hash and gets an empty
        // title.
        rows.back().set(bpba.titel, titles[position.key()]);
    }
    const std::vector<int> keys = store.insertAll(bpba, std::move(rows));
    bucheKp(store, Buchungsart::Korrektur, planBookingTitle(store, plan[fiplakopf.ba_id]),
            corrections);
    return keys;
}

} // namespace fondara

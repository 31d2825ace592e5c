/*
 * Builds the statements that compute the totals of profiles, group accounts and years, without
 * running them. Each starts from the year rows that exist and joins sums that were grouped
 * beforehand, so a year row without bookings gets 0 and a booking without a year row is not
 * counted. An AccountChoice puts the same restriction on differently named key columns, inside the
 * grouped sums and on the rows to be written. Profiles draw on bookings and locks, the two upper
 * levels on the stored rows of the level below.
 */
#include "accounts/logic/account_totals.h"

#include "accounts/tables/account_care.h"
#include "accounts/tables/budget_year.h"
#include "financing/tables/bookings.h"

namespace fondara {

using namespace db;

AccountChoice everyAccount()
{
    // An empty predicate sets no condition, so all rows pass.
    return [](const Column<int>&) { return Predicate(); };
}

AccountChoice oneAccount(int id)
{
    return [id](const Column<int>& column) { return column == id; };
}

// Turns a condition on group accounts into one on profiles: for group 5 it accepts the keys of the
// profiles whose `fmag_id` is 5. The inner choice is moved into the returned function, which can
// therefore outlive the caller's variables.
AccountChoice profilesOf(AccountChoice groups)
{
    return [groups = std::move(groups)](const Column<int>& profile) {
        return in(profile, from(ktoprofil).where(groups(ktoprofil.fmag_id)), ktoprofil.lfdnr);
    };
}

Totals profileTotals(Years years, const AccountChoice& profiles)
{
    const auto& log = bpktoprofil;
    // Grouped to one row per year and profile before the join. Joined directly, 3 bookings and 2
    // locks of a profile would form 6 rows, counting each booking twice and each lock three times.
    Derived booked{"booked",
                   from(log)
                       .where(years.contain(log.hhj_id) && profiles(log.kp_id) && !log.storniert)
                       .groupBy({log.hhj_id, log.kp_id})};
    // Sums one kind of booking out of the shared group, so one pass over the log serves all kinds.
    // A kind that does not occur gives 0.
    const auto bookedAs = [&](Buchungsart kind) {
        return orEmpty(booked.column(sum(log.betrag, log.art_id == kind)));
    };

    Derived locks{"locks", from(ktosperren)
                               .where(years.contain(ktosperren.hhj) && profiles(ktosperren.kp_id)
                                      && ktosperren.status == Sperrstatus::Gueltig)
                               .groupBy({ktosperren.hhj, ktosperren.kp_id})};

    using enum Buchungsart;
    // The sign counts in some kinds only. Reservations of -200 give 200; approvals of -400 with a
    // correction of 50 give 350. Transfers and old projects keep their sign, so -250 and 100 give
    // -150. abs() is applied to the sum, not to the single booking, so a reversed entry still
    // cancels out.
    return {from(hhj_fma)
                .leftJoin(booked, booked.column(log.hhj_id) == hhj_fma.hhj_id
                                      && booked.column(log.kp_id) == hhj_fma.kp_id)
                .leftJoin(locks, locks.column(ktosperren.hhj) == hhj_fma.hhj_id
                                     && locks.column(ktosperren.kp_id) == hhj_fma.kp_id)
                .where(years.contain(hhj_fma.hhj_id) && profiles(hhj_fma.kp_id)),
            {{hhj_fma.budget, bookedAs(Budget)},
             {hhj_fma.reserviert, abs(bookedAs(Reservierung))},
             {hhj_fma.genehmigt, abs(bookedAs(Genehmigung)) - bookedAs(Korrektur)},
             {hhj_fma.gebucht, bookedAs(Umbuchung) + bookedAs(Altprojekt)},
             {hhj_fma.sperrbtrg, orEmpty(locks.column(sum(ktosperren.betrag)))}}};
}

Totals groupTotals(Years years, const AccountChoice& groups)
{
    const auto& log = bpbgfmag;
    Derived booked{"booked",
                   from(log)
                       .where(years.contain(log.hhj_id) && groups(log.fmag_id) && !log.storniert)
                       .groupBy({log.hhj_id, log.fmag_id})};

    // Year rows know only their profile, so the join finds the group account. It is the present
    // one: a profile that changes group takes its earlier years along.
    Derived profiles{"profiles",
                     from(hhj_fma)
                         .join(ktoprofil, ktoprofil.lfdnr == hhj_fma.kp_id)
                         .where(years.contain(hhj_fma.hhj_id) && groups(ktoprofil.fmag_id))
                         .groupBy({hhj_fma.hhj_id, ktoprofil.fmag_id})};
    const auto total = [&](const Column<Money>& column) {
        return orEmpty(profiles.column(sum(column)));
    };

    return {from(hhj_fmag)
                .leftJoin(booked, booked.column(log.hhj_id) == hhj_fmag.hhj_id
                                      && booked.column(log.fmag_id) == hhj_fmag.fmag_id)
                .leftJoin(profiles, profiles.column(hhj_fma.hhj_id) == hhj_fmag.hhj_id
                                        && profiles.column(ktoprofil.fmag_id) == hhj_fmag.fmag_id)
                .where(years.contain(hhj_fmag.hhj_id) && groups(hhj_fmag.fmag_id)),
            {{hhj_fmag.anzfma, orEmpty(profiles.column(countRows()))},
             {hhj_fmag.etat, orEmpty(booked.column(sum(log.betrag)))},
             {hhj_fmag.budgets, total(hhj_fma.budget)},
             {hhj_fmag.reserviert, total(hhj_fma.reserviert)},
             {hhj_fmag.genehmigt, total(hhj_fma.genehmigt)},
             {hhj_fmag.gebucht, total(hhj_fma.gebucht)},
             {hhj_fmag.sperrbtrg, total(hhj_fma.sperrbtrg)}}};
}

Totals yearTotals(Years years)
{
    // Group accounts that are not payable are left out here, so their amounts are missing from all
    // totals of the year. A year without payable ones gets 0.
    Derived payable{"payable", from(hhj_fmag)
                                   .where(years.contain(hhj_fmag.hhj_id) && hhj_fmag.auszahlbar)
                                   .groupBy({hhj_fmag.hhj_id})};
    const auto total = [&](const Column<Money>& column) {
        return orEmpty(payable.column(sum(column)));
    };

    return {from(hhj)
                .leftJoin(payable, payable.column(hhj_fmag.hhj_id) == hhj.jahr)
                .where(years.contain(hhj.jahr)),
            {{hhj.etat, total(hhj_fmag.etat)},
             {hhj.budgets, total(hhj_fmag.budgets)},
             {hhj.betrag4, total(hhj_fmag.budgets)},
             {hhj.reserviert, total(hhj_fmag.reserviert)},
             {hhj.genehmigt, total(hhj_fmag.genehmigt)},
             {hhj.gebucht, total(hhj_fmag.gebucht)},
             {hhj.sperrbtrg, total(hhj_fmag.sperrbtrg)}}};
}

} // namespace fondara

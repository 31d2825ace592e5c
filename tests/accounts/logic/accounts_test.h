/*
 * Gives the account tests a small set of groups and profiles with their year rows, and short
 * helpers to add bookings, budgets and locks. The helpers insert straight into the tables, without
 * the checks of the saving functions and without updating totals. Tests then call the code under
 * test and read the totals back through profileYear(), groupYear() and year().
 */
#pragma once

#include "accounts/tables/account_care.h"
#include "accounts/tables/budget_year.h"
#include "accounts/tables/year_rows.h"
#include "financing/tables/bookings.h"
#include "support/data_test.h"

namespace fondara {

/// The payable group account "Bau" with the profiles "Kirchen" and "Orgeln", and "Dritte" with
/// "Spenden", which is not payable. All have their rows in every budget year.
class AccountsTest : public DataTest
{
protected:
    // The members at the end of the class are initialised before this body runs, so the accounts
    // already exist when their year rows are added.
    AccountsTest()
    {
        addGroupYears(*store);
        addProfileYears(*store);
    }

    int addGroup(const char* title, bool payable)
    {
        return store->insert(db::fmag, {{db::fmag.titel, title}, {db::fmag.auszahlbar, payable}});
    }

    int addProfile(int group, const char* title)
    {
        // A profile takes over whether its group is payable at the moment it is created.
        const bool payable = (*store->find(db::fmag, group))[db::fmag.auszahlbar];
        const int type = store->insert(db::fmae, {{db::fmae.titel, title}});
        return store->insert(db::ktoprofil, {{db::ktoprofil.fmag_id, group},
                                             {db::ktoprofil.fma_id, type},
                                             {db::ktoprofil.auszahlbar, payable}});
    }

    int book(int profile, Buchungsart kind, Money amount, int year = 2026)
    {
        const auto& log = db::bpktoprofil;
        // Returns the key of the new booking, which tests use to cancel or find it.
        return store->insert(
            log,
            {{log.kp_id, profile}, {log.art_id, kind}, {log.betrag, amount}, {log.hhj_id, year}});
    }

    int fund(int group, Money amount)
    {
        const auto& log = db::bpbgfmag;
        return store->insert(log, {{log.fmag_id, group}, {log.betrag, amount}, {log.hhj_id, 2026}});
    }

    void lock(int profile, Money amount, Sperrstatus status = Sperrstatus::Gueltig, int year = 2026)
    {
        const auto& locks = db::ktosperren;
        store->insert(locks, {{locks.kp_id, profile},
                              {locks.betrag, amount},
                              {locks.status, status},
                              {locks.hhj, year}});
    }

    Row profileYear(int profile, int year = 2026)
    {
        // value() throws if the row is missing, so a test stops there instead of reading from
        // nothing.
        return store->first(db::hhj_fma, db::hhj_fma.kp_id == profile && db::hhj_fma.hhj_id == year)
            .value();
    }

    Row groupYear(int group)
    {
        return store
            ->first(db::hhj_fmag, db::hhj_fmag.fmag_id == group && db::hhj_fmag.hhj_id == 2026)
            .value();
    }

    Row year() { return store->find(db::hhj, 2026).value(); }

    /// The numbered amounts of a row of totals, and then the locked one.
    static std::vector<Money> amounts(const Row& row) { return amountsOf(row); }

    // The order of declaration is the order of insertion: a profile needs its group's id first.
    // Within each kind it runs against the alphabet, so that sorting by name can be told from
    // sorting by creation.
    const int dritte = addGroup("Dritte", false);
    const int bau = addGroup("Bau", true);
    const int orgeln = addProfile(bau, "Orgeln");
    const int kirchen = addProfile(bau, "Kirchen");
    const int spenden = addProfile(dritte, "Spenden");
};

} // namespace fondara

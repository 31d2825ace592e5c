/*
 * Stores two group accounts with three profiles, and gives tests of the account windows short ways
 * to book money, pick a year's row and open the matching form. The forms work on the row that is
 * current in a shared cursor, so openGroupYear and openProfileYear select it before they open
 * anything.
 */
#pragma once

#include "accounts/logic/account_sums.h"
#include "accounts/logic/profiles.h"
#include "accounts/tables/account.h"
#include "accounts/tables/clerk_views.h"
#include "accounts/tables/year_rows.h"
#include "financing/tables/financing_views.h"
#include "support/window_test.h"

namespace fondara {

/// The payable group account "Bau" with the profiles "Kirchen" and "Orgeln", and "Dritte" with
/// "Spenden", which is not payable.
class AccountFormsTest : public WindowTest
{
protected:
    int addGroup(const char* title, bool payable)
    {
        const int id =
            store->insert(db::fmag, {{db::fmag.titel, title}, {db::fmag.auszahlbar, payable}});
        addGroupYears(*store);
        return id;
    }

    int addProfile(int group, const char* title)
    {
        // The type takes over the group's payable mark, since the editor pairs only types and
        // groups that agree in it.
        const bool payable = (*store->find(db::fmag, group))[db::fmag.auszahlbar];
        return *addKp(
            *store, group,
            store->insert(db::fmae, {{db::fmae.titel, title}, {db::fmae.auszahlbar, payable}}));
    }

    int book(int profile, Buchungsart kind, Money amount, Assignments more = {})
    {
        const auto& log = db::bpktoprofil;
        more.insert(more.begin(), {{log.kp_id, profile}, {log.art_id, kind}, {log.betrag, amount}});
        const int id = store->insert(log, {{log.hhj_id, 2026}});
        // This update follows the insert, so a year given in "more" replaces the 2026 set there.
        store->update(log, id, more);
        return id;
    }

    int fund(Money amount, int year = 2026)
    {
        const auto& log = db::bpbgfmag;
        return store->insert(log, {{log.fmag_id, bau}, {log.betrag, amount}, {log.hhj_id, year}});
    }

    /// Makes that row current in a shared cursor, as the account management does.
    void select(const View& view, const Predicate& row)
    {
        ui.run([&] {
            ui.app().pnAktJahr = 2026;
            ASSERT_TRUE(ui.app().reopenView(view).locate(row));
        });
    }

    void openGroupYear()
    {
        select(db::ve1fmag, db::hhj_fmag.fmag_id == bau && db::hhj_fmag.hhj_id == 2026);
        ui.open("fmagprofil", {false, 1});
    }

    void selectProfileYear(int profile)
    {
        select(db::ve2fma, db::hhj_fma.kp_id == profile && db::hhj_fma.hhj_id == 2026);
    }

    void openProfileYear(int profile)
    {
        selectProfileYear(profile);
        ui.open("fmaprofil", {false, 3, profile});
    }

    Money total(const Column<Money>& column, const Predicate& rows = {})
    {
        // Without a predicate the sum runs over the whole base table of the column.
        return store->value(from(*column.relation().baseTable()).where(rows), sum(column));
    }

    // Members are initialised in the order of declaration, so the groups must stand before the
    // profiles that use them. Some tests also rely on the ids this order yields, 1 for kirchen and
    // 2 for orgeln.
    const int bau = addGroup("Bau", true);
    const int dritte = addGroup("Dritte", false);
    const int kirchen = addProfile(bau, "Kirchen");
    const int orgeln = addProfile(bau, "Orgeln");
    const int spenden = addProfile(dritte, "Spenden");
};

} // namespace fondara

#pragma once

// The views of the accounts that name a clerk.

#include "accounts/tables/account_care.h"
#include "accounts/tables/budget_year.h"
#include "shell/tables/clerks.h"
#include "shell/tables/libraries.h"

namespace fondara::db {

/// The budget bookings of the group account `nFmagId`, of all years.
struct Bpbgfmagv : View
{
    Bpbgfmagv() : View("bpbgfmagv", bpbgfmag) {}
    Column<QString> sb = shown("sb", sachbear.bezeich_sb);

    Select rows(const Selection& selection) const override;
};
extern const Bpbgfmagv bpbgfmagv;

/// The locks of the profile `nKpId` in the year `pnAktJahr`.
struct Ktosperrenv : View
{
    Ktosperrenv() : View("ktosperrenv", ktosperren) {}
    Column<QString> sperrart = shown("sperrart", lib_ktospa.titel);
    Column<QString> sb = shown("sb", sachbear.bezeich_sb);

    Select rows(const Selection& selection) const override;
};
extern const Ktosperrenv ktosperrenv;

/// The managers of all profiles.
struct Vktof : View
{
    Vktof() : View("vktof", ktofuehrer) {}
    Column<QString> bezeich_sb = shown("bezeich_sb", sachbear.bezeich_sb);

    Select rows(const Selection& selection) const override;
};
extern const Vktof vktof;

/// All clerks, to be marked as entitled to a profile.
extern const ClerkView kprechtev;

/// The years of the profiles to which the clerk `nSbId` is entitled: all for a financial clerk.
struct Sbkpviewlst : ProfileYearView
{
    Sbkpviewlst() : ProfileYearView("sbkpviewlst") {}

    Select rows(const Selection& selection) const override;
};
extern const Sbkpviewlst sbkpviewlst;

} // namespace fondara::db

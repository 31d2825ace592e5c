#pragma once

// The master data of the accounts: a profile is one sub-account type under one group account.

#include "store/select.h"

namespace fondara::db {

/// Group account ("Gruppenkonto"): receives a yearly budget and hands it on to its profiles.
struct Fmag : Table
{
    Fmag() : Table("fmag") {}
    Column<int> lfdnr = key("lfdnr");
    Column<QString> titel = text("titel", 50);
    Column<QString> ktonum = text("ktonum", 20); ///< account number
    Column<QString> info = memo("info");
    Column<bool> auszahlbar = flag("auszahlbar"); ///< its money can be paid out
    Column<bool> splitten = flag("splitten");     ///< evaluations show its profiles one by one
    // The sums of the same columns over its profiles. No window shows them.
    Column<Money> betrag1 = money("betrag1");
    Column<Money> betrag2 = money("betrag2");
    Column<Money> betrag3 = money("betrag3");
    Column<Money> betrag4 = money("betrag4");
    Column<Money> betrag5 = money("betrag5");
};
extern const Fmag fmag;

/// Sub-account type ("Unterkonto", "Finanzierungsmittelart").
struct Fmae : Table
{
    Fmae() : Table("fmae") {}
    Column<int> lfdnr = key("lfdnr");
    Column<QString> titel = text("titel", 50);
    Column<QString> info = memo("info");
    Column<bool> auszahlbar = flag("auszahlbar"); ///< must equal that of its group accounts
    Column<bool> einsehbar = flag("einsehbar");
};
extern const Fmae fmae;

/// Account profile ("Kontenprofil"). Its key is the `kp_id` of all other tables.
struct Ktoprofil : Table
{
    Ktoprofil() : Table("ktoprofil") { unique({&fmag_id, &fma_id}); }
    Column<int> lfdnr = key("lfdnr");
    Column<int> fmag_id = integer("fmag_id");
    Column<int> fma_id = integer("fma_id").withIndex();
    Column<bool> auszahlbar = flag("auszahlbar"); ///< copied from the type
    Column<bool> einsehbar = flag("einsehbar");   ///< copied from the type
    // The sums of the same columns over its rows of `hhj_fma`. No window shows them.
    Column<Money> betrag1 = money("betrag1");
    Column<Money> betrag2 = money("betrag2");
    Column<Money> betrag3 = money("betrag3");
    Column<Money> betrag4 = money("betrag4");
    Column<Money> betrag5 = money("betrag5");
};
extern const Ktoprofil ktoprofil;

/// `query` with `ktoprofil`, `fmag` and `fmae` of `profile`, each null where it is missing.
Select withProfile(const Select& query, const Expr<int>& profile);

/// All group accounts. Their order numbers the amount columns of evaluations and exports.
struct Vfmaglib : View
{
    Vfmaglib() : View("vfmaglib", fmag) {}
    Column<bool> marker = work<bool>("marker");

    Order order() const override { return {fmag.titel, fmag.lfdnr}; }
};
extern const Vfmaglib vfmaglib;

/// All sub-account types.
struct Vfmalib : View
{
    Vfmalib() : View("vfmalib", fmae) {}
    Column<bool> marker = work<bool>("marker"); ///< has a profile under the group account shown

    Order order() const override { return {fmae.titel, fmae.lfdnr}; }
};
extern const Vfmalib vfmalib;

/// All profiles, their group accounts in the order of `vfmaglib`.
struct Vktoprofil : View
{
    Vktoprofil() : View("vktoprofil", ktoprofil) {}
    Column<QString> titel_a = shown("titel_a", fmag.titel);
    Column<QString> titel_b = shown("titel_b", fmae.titel);
    Column<bool> marker = work<bool>("marker");

    Select rows(const Selection& selection) const override;
    Order order() const override { return {titel_a, ktoprofil.fmag_id, titel_b, ktoprofil.lfdnr}; }
};
extern const Vktoprofil vktoprofil;

/// The profiles of the group account `nFmagId`.
struct Fmagprofil : View
{
    Fmagprofil() : View("fmagprofil", ktoprofil) {}

    Select rows(const Selection& selection) const override;
};
extern const Fmagprofil fmagprofil;

/// The payable profiles, as the booking forms offer them.
struct Fmagktos : View
{
    Fmagktos() : View("fmagktos", ktoprofil) {}
    /// "group account - type"
    Column<QString> exp_2 = shown("exp_2", concat({fmag.titel, " - ", fmae.titel}));

    Select rows(const Selection& selection) const override;
    Order order() const override { return {exp_2, ktoprofil.lfdnr}; }
};
extern const Fmagktos fmagktos;

/// The tree of the accounts that all workstations share: root, group accounts, profiles.
struct Kvtree : Table
{
    Kvtree() : Table("kvtree") {}
    Column<int> lfdnr = Table::key("lfdnr");
    /// Level, "_" and the id in eight digits, so that in key order a parent precedes its children.
    Column<QString> key = Table::text("key", 10).withIndex();
    Column<QString> parent = Table::text("parent", 10); ///< "0" for the root
    Column<QString> text = Table::text("text", 100);
    Column<bool> marker1 = flag("marker1"); ///< the group account is payable

    Order order() const override { return {bytewise(key)}; }
};
extern const Kvtree kvtree;

} // namespace fondara::db

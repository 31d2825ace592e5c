#pragma once

// Budget years and their stored totals on three levels: profile, group account and whole year.
// The totals lag behind the bookings until they are recomputed. Mind that the same number means
// another amount on each level.

#include "accounts/tables/account.h"

namespace fondara::db {

/// Budget year ("Haushaltsjahr"). Its totals run over the payable group accounts.
struct Hhj : Table
{
    Hhj() : Table("hhj") {}
    Column<int> jahr = key("jahr"); ///< the `hhj_id` of all other tables
    Column<QString> titel = text("titel", 50);
    Column<QDate> von = date("von");
    Column<QDate> bis = date("bis");
    Column<bool> abgeschl = flag("abgeschl");   ///< closed
    Column<bool> geloescht = flag("geloescht"); ///< offered in no list of years
    Column<QString> info = memo("info");
    Column<Money> betrag1 = money("betrag1");
    Column<Money> betrag2 = money("betrag2");
    Column<Money> betrag3 = money("betrag3");
    Column<Money> betrag4 = money("betrag4"); ///< as `betrag2`; nothing reads it
    Column<Money> betrag5 = money("betrag5");
    Column<Money> betrag6 = money("betrag6");
    Column<Money> sperrbtrg = money("sperrbtrg"); ///< locked

    const Column<Money>& etat = betrag1;
    const Column<Money>& budgets = betrag2; ///< handed on to the profiles
    const Column<Money>& genehmigt = betrag3;
    const Column<Money>& gebucht = betrag5;
    const Column<Money>& reserviert = betrag6;

    Expr<Money> saldo() const { return etat - genehmigt + gebucht - reserviert - sperrbtrg; }
};
extern const Hhj hhj;

/// A group account in one year.
struct HhjFmag : Table
{
    HhjFmag() : Table("hhj_fmag") { unique({&hhj_id, &fmag_id}); }
    Column<int> lfdnr = key("lfdnr");
    Column<int> hhj_id = integer("hhj_id");
    Column<int> fmag_id = integer("fmag_id").withIndex();
    Column<bool> auszahlbar = flag("auszahlbar"); ///< copied from the group account
    Column<int> anzfma = integer("anzfma");       ///< number of its profiles' rows of the year
    Column<QString> ktonum = text("ktonum", 20);  ///< account number in this year
    Column<QString> info = memo("info");
    Column<Money> betrag1 = money("betrag1");
    Column<Money> betrag2 = money("betrag2");
    Column<Money> betrag3 = money("betrag3");
    Column<Money> betrag4 = money("betrag4");
    Column<Money> betrag5 = money("betrag5");
    Column<Money> betrag6 = money("betrag6");     ///< shown, but never written
    Column<Money> sperrbtrg = money("sperrbtrg"); ///< locked

    const Column<Money>& etat = betrag1;
    const Column<Money>& reserviert = betrag2;
    const Column<Money>& genehmigt = betrag3;
    const Column<Money>& gebucht = betrag4;
    const Column<Money>& budgets = betrag5; ///< handed on to its profiles

    /// "GK-Saldo": what it has not yet handed on.
    Expr<Money> restbudget() const { return etat - budgets; }
    Expr<Money> saldo() const { return budgets - reserviert - genehmigt + gebucht - sperrbtrg; }
};
extern const HhjFmag hhj_fmag;

/// A profile in one year.
struct HhjFma : Table
{
    HhjFma() : Table("hhj_fma") { unique({&hhj_id, &kp_id}); }
    Column<int> lfdnr = key("lfdnr");
    Column<int> hhj_id = integer("hhj_id");
    Column<int> kp_id = integer("kp_id").withIndex();
    Column<QString> ktonum = text("ktonum", 20); ///< account number in this year
    Column<QString> info = memo("info");
    Column<Money> betrag1 = money("betrag1");
    Column<Money> betrag2 = money("betrag2");
    Column<Money> betrag3 = money("betrag3");
    Column<Money> betrag4 = money("betrag4");
    Column<Money> sperrbtrg = money("sperrbtrg"); ///< locked

    const Column<Money>& budget = betrag1;
    const Column<Money>& reserviert = betrag2;
    const Column<Money>& genehmigt = betrag3; ///< net of corrections
    const Column<Money>& gebucht = betrag4;   ///< transfers and old projects; may be negative

    Expr<Money> saldo() const { return budget - reserviert - genehmigt + gebucht - sperrbtrg; }
};
extern const HhjFma hhj_fma;

/// All years, also those marked `geloescht`.
struct Vhhj : View
{
    Vhhj() : View("vhhj", hhj) {}
};
extern const Vhhj vhhj;

/// All years of all group accounts.
struct Ve1fmag : View
{
    Ve1fmag() : View("ve1fmag", hhj_fmag) {}
    Column<QString> titel = shown("titel", fmag.titel);
    Column<bool> marker = work<bool>("marker");

    Select rows(const Selection& selection) const override;
    Order order() const override { return {hhj_fmag.hhj_id, titel, hhj_fmag.fmag_id}; }
};
extern const Ve1fmag ve1fmag;

/// The group accounts in the year `pnAktJahr`.
struct Hhjfmag : View
{
    Hhjfmag() : View("hhjfmag", hhj_fmag) {}

    Select rows(const Selection& selection) const override;
};
extern const Hhjfmag hhjfmag;

/// Rows of `hhj_fma` with what their profile is called, by year and name.
struct ProfileYearView : View
{
    explicit ProfileYearView(const char* name) : View(name, hhj_fma) {}
    Column<int> fmag_id = shown("fmag_id", db::fmag.lfdnr);
    Column<QString> fmag = shown("fmag", db::fmag.titel);
    Column<QString> fma = shown("fma", fmae.titel);
    Column<bool> auszahlbar = shown("auszahlbar", ktoprofil.auszahlbar);

    Select rows(const Selection& selection) const override;
    Order order() const override { return {hhj_fma.hhj_id, fmag, fmag_id, fma, hhj_fma.kp_id}; }
};
/// All years of all profiles.
extern const ProfileYearView vhhj_fma;

/// The profiles of the group account `nFmagId` in the year `pnAktJahr`.
struct Hhjfma : ProfileYearView
{
    Hhjfma() : ProfileYearView("hhjfma") {}

    Select rows(const Selection& selection) const override;
};
extern const Hhjfma hhjfma;

/// The profiles in the years `nJahrMin` to `nJahrMax`, by group account and then by year.
struct Kplst1v : ProfileYearView
{
    Kplst1v() : ProfileYearView("kplst1v") {}
    Column<Money> betrag5 = shown("betrag5", constant(Money())); ///< no total is kept in it

    Select rows(const Selection& selection) const override;
    Order order() const override { return {fmag, fmag_id, hhj_fma.hhj_id, fma, hhj_fma.kp_id}; }
};
extern const Kplst1v kplst1v;

/// A booking that raises or lowers the budget of a group account.
struct Bpbgfmag : Table
{
    Bpbgfmag() : Table("bpbgfmag") { index({&fmag_id, &hhj_id}); }
    Column<int> lfdnr = key("lfdnr");
    Column<int> hhj_id = integer("hhj_id");
    Column<int> fmag_id = integer("fmag_id");
    Column<int> sb_id = integer("sb_id").initiallyFrom(&Selection::nSbId);
    Column<QDate> datum = date("datum").initiallyNow();
    Column<Money> betrag = money("betrag");
    Column<QString> titel = text("titel", 75);
    Column<QString> info = memo("info");
    Column<bool> storniert = flag("storniert");
};
extern const Bpbgfmag bpbgfmag;

} // namespace fondara::db

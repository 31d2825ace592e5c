#pragma once

#include "accounts/tables/budget_year.h"
#include "financing/tables/bookings.h"
#include "projects/tables/project_views.h"

namespace fondara::db {

/// Financing positions with what their account profile is called.
struct PositionView : View
{
    explicit PositionView(const char* name) : View(name, fiplapos) {}
    Column<QString> fmag = shown("fmag", db::fmag.titel);
    Column<QString> fmatitel = shown("fmatitel", fmae.titel);

    Select rows(const Selection& selection) const override;
    Order order() const override { return {fiplapos.fiphase, fiplapos.hhj_id, fmag, fmatitel}; }

private:
    virtual Predicate chosen(const Selection& selection) const = 0;
};

/// The positions of the plan `nFpId`.
struct Vfiplapos : PositionView
{
    Vfiplapos() : PositionView("vfiplapos") {}
    Predicate chosen(const Selection& selection) const override;
};
extern const Vfiplapos vfiplapos;

/// The positions of the section `nBaId`.
struct Bafipos : PositionView
{
    Bafipos() : PositionView("bafipos") {}
    Predicate chosen(const Selection& selection) const override;
};
extern const Bafipos bafipos;

/// The positions of the project `nProjektId`.
struct Prjfiposv : PositionView
{
    Prjfiposv() : PositionView("prjfiposv") {}
    Predicate chosen(const Selection& selection) const override;
};
extern const Prjfiposv prjfiposv;

/// The section log of `nBaId`.
struct Bpabschnitt : View
{
    Bpabschnitt() : View("bpabschnitt", bpba) {}
    Column<QString> bua = shown("bua", lib_bua.titel); ///< the kind in words
    Column<QString> sb = shown("sb", sachbear.bezeich_sb);

    Select rows(const Selection& selection) const override;
};
extern const Bpabschnitt bpabschnitt;

/// The account log of the profile `nKpId`. Project, section and object are null for a booking
/// that belongs to no plan.
struct Bpktoprofilv : View
{
    Bpktoprofilv() : View("bpktoprofilv", bpktoprofil) {}
    Column<QString> fmag = shown("fmag", db::fmag.titel);
    Column<QString> fma = shown("fma", fmae.titel);
    Column<QString> bua = shown("bua", lib_bua.titel); ///< the kind in words
    Column<QString> sb = shown("sb", sachbear.bezeich_sb);
    Column<int> proj_id = shown("proj_id", bgprojekte.lfdnr);
    Column<QString> projektnr = shown("projektnr", bgprojekte.projektnr);
    Column<QString> projekt = shown("projekt", projectText());
    Column<int> banr = shown("banr", bgabschnitte.banr);
    Column<QString> ba = shown("ba", sectionText());
    Column<int> obj_id = shown("obj_id", bgprojekte.obj_id);
    Column<QString> objart = shown("objart", lib_oa.titel);
    Column<QString> wopla = shown("wopla", objekte.wopla);

    Select rows(const Selection& selection) const override;
};
extern const Bpktoprofilv bpktoprofilv;

/// All years of all profiles, with room for what the plan form enters for each.
struct Ve2fma : ProfileYearView
{
    Ve2fma() : ProfileYearView("ve2fma") {}
    Column<bool> marker = work<bool>("marker"); ///< takes part in the plan
    Column<Money> betrag5 = work<Money>("betrag5");
    Column<Money> betrag6 = work<Money>("betrag6");
    Column<Money> betrag7 = work<Money>("betrag7");
    Column<Money> betrag8 = work<Money>("betrag8");
    Column<int> fpp_id = work<int>("fpp_id"); ///< the position that the row was filled from

    const Column<Money>& planVorschlag = betrag5;
    const Column<Money>& planGenehmigt = betrag6; ///< planned or approved, net of corrections
    const Column<Money>& planGesperrt = betrag7;
    const Column<Money>& kontrolle = betrag8; ///< `planGenehmigt` as the position has it
};
extern const Ve2fma ve2fma;

} // namespace fondara::db

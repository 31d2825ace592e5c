#pragma once

#include "projects/tables/sections.h"

namespace fondara {

/// In which role a clerk took part in a project.
enum class Beteiligung {
    ProjektFach = 1,
    ProjektFinanz = 2,
    AbschnittFach = 3,
    AbschnittFinanz = 4,
    PlanFach = 5,
    PlanFinanz = 6,
    Kostenposition = 7,
    Buchung = 9,
};

} // namespace fondara

namespace fondara::db {

/// A participant of a project: one row for each role and name, about the latest record.
struct Bgprojbtlg : Table
{
    Bgprojbtlg() : Table("bgprojbtlg") {}
    Column<int> lfdnr = key("lfdnr");
    Column<int> proj_id = integer("proj_id").ownedBy(bgprojekte);
    Column<Beteiligung> pba_id = integer<Beteiligung>("pba_id");
    Column<int> ba_id = integer("ba_id").ownedBy(bgabschnitte);
    Column<int> fp_id = integer("fp_id");           ///< plan
    Column<int> mn_id = integer("mn_id");           ///< cost position
    Column<int> bu_id = integer("bu_id");           ///< booking
    Column<QString> pbname = text("pbname", 100);   ///< the clerk's name in upper case
    Column<QString> titel_a = text("titel_a", 200); ///< what the clerk was responsible for
};
extern const Bgprojbtlg bgprojbtlg;

/// The participants of the project `nProjektId`.
struct Bgprojbtlgv : View
{
    Bgprojbtlgv() : View("bgprojbtlgv", bgprojbtlg) {}
    Column<QString> thema = shown("thema", subjectOfRole());  ///< "Projekt", "Bauabschnitt", ...
    Column<QString> titel_b = shown("titel_b", dutyOfRole()); ///< technical or financial

    Select rows(const Selection& selection) const override;
    Order order() const override { return {bgprojbtlg.pba_id}; }

private:
    static Expr<QString> subjectOfRole();
    static Expr<QString> dutyOfRole();
};
extern const Bgprojbtlgv bgprojbtlgv;

} // namespace fondara::db

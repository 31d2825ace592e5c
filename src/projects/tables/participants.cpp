/*
 * Defines the participant table and its view, which limits the rows to the selected project and
 * derives two texts from the role number.
 */
#include "projects/tables/participants.h"

namespace fondara::db {

const Bgprojbtlg bgprojbtlg;
const Bgprojbtlgv bgprojbtlgv;

Select Bgprojbtlgv::rows(const Selection& selection) const
{
    return from(bgprojbtlg).where(bgprojbtlg.proj_id == selection.nProjektId);
}

Expr<QString> Bgprojbtlgv::subjectOfRole()
{
    // Each pass wraps the previous choice, so the lowest bound is tested first: role 3 fails at 2,
    // passes at 4 and gives "Bauabschnitt", while 9 falls through to "Buchung".
    Expr<QString> subject = "Buchung";
    for (const auto& [lastRole, title] : {std::pair{Beteiligung::Kostenposition, "Kostenposition"},
                                          {Beteiligung::PlanFinanz, "Finanzierungsplan"},
                                          {Beteiligung::AbschnittFinanz, "Bauabschnitt"},
                                          {Beteiligung::ProjektFinanz, "Projekt"}})
        subject = choose(bgprojbtlg.pba_id <= lastRole, Expr<QString>(title), subject);
    return subject;
}

Expr<QString> Bgprojbtlgv::dutyOfRole()
{
    using enum Beteiligung;
    return choose(in(bgprojbtlg.pba_id, {ProjektFinanz, AbschnittFinanz, PlanFinanz, Buchung}),
                  Expr<QString>("finanztechnischer Sachbearbeiter"),
                  "fachtechnischer Sachbearbeiter");
}

} // namespace fondara::db

/*
 * Defines the statement tables and the views that narrow them to the selected project or
 * statement. The tables come first because the views refer to them, and objects in one source file
 * are initialized in order.
 */
#include "costs/tables/statements.h"

namespace fondara::db {

const Kf kf;
const KfBauma kf_bauma;
const KfPositionen kf_positionen;
const KfVerteiler kf_verteiler;
const KfAktionen kf_aktionen;

const Kfv kfv;
const KfBaumav kf_baumav;
const StatementView kf_posv{"kf_posv", kf_positionen, kf_positionen.kf_id};
const StatementView kf_verteilerv{"kf_verteilerv", kf_verteiler, kf_verteiler.kf_id};
const StatementView kf_aktionenv{"kf_aktionenv", kf_aktionen, kf_aktionen.kf_id};

Select Kfv::rows(const Selection& selection) const
{
    return from(kf).where(kf.proj_id == selection.nProjektId);
}

Select KfBaumav::rows(const Selection& selection) const
{
    // Sections carry no project id of their own; the join reaches it through their statement.
    return from(kf_bauma)
        .join(kf, kf.lfdnr == kf_bauma.kf_id)
        .where(kf.proj_id == selection.nProjektId);
}

Select StatementView::rows(const Selection& selection) const
{
    // `m_statement` is the `kf_id` column given at construction, so one class serves three tables.
    return from(*baseTable()).where(m_statement == selection.nKfId);
}

} // namespace fondara::db

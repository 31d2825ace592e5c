// The commands of the plan form: creating a plan, moving its status, and saving its entries.

#include "base/clock.h"
#include "financing/logic/plan_workflow.h"
#include "financing/logic/plans.h"
#include "financing/tables/financing_views.h"
#include "financing/ui/plan_form/fiplan.h"

namespace fondara {

using namespace db;

namespace {

/// The status in which the profiles editor starts on the account of the current entry row.
constexpr int fromPlanForm = 2;

} // namespace

/// Where the phase has its plan already, the form shows that one. False when there is none to show.
bool FrmFiPla01::createPlan()
{
    Store& store = app().data();
    const int thisYear = Clock::today().year();
    const bool isFinanceClerk = app().getUserRight(Right::FinanceClerk);
    Result<int> created;
    int planId = 0;
    // A refusal stays outside, since it must not undo the mending of the section's phase.
    if (!write([&] {
            created = fondara::createPlan(store, app().nBaId, thisYear, thisYear, isFinanceClerk);
            planId = created
                         ? *created
                         : planOfPhase(store, app().nBaId, checkFiPhasePlausib(store, app().nBaId));
            return Outcome();
        }))
        return false;

    m_hasStored = m_lRefreshProj = true;
    m_sections.refreshRow(app().nBaId);
    m_plans.requery();
    if (planId > 0)
        showPlan(planId, bool(created));
    refresh();
    app().report(created);
    return planId > 0;
}

/// Only the opening of the form creates a plan. Later this leads to the plan of the present phase.
bool FrmFiPla01::newRecord()
{
    if (isOn(NeedReport) || !mayStartRow())
        return false;
    Store& store = app().data();
    int planId = 0;
    if (!write([&] {
            planId = planOfPhase(store, app().nBaId, checkFiPhasePlausib(store, app().nBaId));
            return Outcome();
        }))
        return false;
    m_sections.refreshRow(app().nBaId);
    if (planId == 0)
        return false;

    app().msgBox("Finanzierungsplan zu dieser Phase ist schon vorhanden!", box::exclamation);
    if (planId != draft().planId && settleEntries()) {
        m_plans.requery();
        showPlan(planId);
    }
    return false;
}

void FrmFiPla01::chooseStatus(Planstatus status)
{
    const bool isFinanceClerk = app().getUserRight(Right::FinanceClerk);
    // To and from the settlement, the choice stores nothing.
    const bool savesEntries = std::max(status, draft().storedStatus) != Planstatus::Abgerechnet;
    const auto step = [&](PlanDraft& changed) {
        return fondara::chooseStatus(app().data(), changed, status, isFinanceClerk);
    };
    if (!storeDraft(step))
        return;
    if (savesEntries)
        m_entries.settleNeed();
    focus("grdfma"); // the options are closed until the save
}

bool FrmFiPla01::save()
{
    return isOn(Positions) ? commitInput() && saveFiPlan() : FormLu::save();
}

bool FrmFiPla01::saveFiPlan()
{
    const Row* plan = m_plans.findKey(draft().planId);
    if (isApproval(draft())
        && !(app().report(plan ? checkApproval(draft(), *plan) : Outcome())
             && app().ask("Soll der Finanzierungsplan genehmigt werden?")))
        return false;
    const bool staysApproved =
        draft().status == Planstatus::Genehmigt && draft().storedStatus == Planstatus::Genehmigt;
    // The totals above the plan are summed with the save, so that closing need not write again.
    if (!storeDraft([this](PlanDraft& changed) {
            return fondara::saveFiPlan(app().data(), changed, true);
        }))
        return false;
    m_lRefreshProj = false;
    m_entries.markStored();

    m_entries.settleNeed();
    m_sections.refreshRow(app().nBaId);
    app().notice(staysApproved && !app().nAktFinBedarf.isZero()
                     ? "Bauabschnittsdeckung bitte beachten!!"
                     : "Ihre Änderungen wurden gespeichert");
    return true;
}

/// The entries stay as the clerk has made them unless all of `step`, one transaction, is stored.
bool FrmFiPla01::storeDraft(const std::function<Outcome(PlanDraft&)>& step)
{
    PlanDraft changed = draft();
    const qint64 written = app().data().rowsWritten();
    if (!writeCommand([&] { return step(changed); }))
        return false;
    // A chosen status often stores nothing, and then the plan and its positions are as read.
    const bool hasWritten = app().data().rowsWritten() != written;
    m_hasStored = m_lRefreshProj = true;
    m_entries.takeSaved(std::move(changed));
    if (hasWritten)
        m_plans.refreshRow(draft().planId);
    m_positionsPage.refreshPage2(hasWritten);
    return true;
}

/// Before the form leaves its plan. False when the clerk wanted the entries saved and they are not.
bool FrmFiPla01::settleEntries()
{
    // A draft just loaded or saved needs no comparison with the store.
    if (viewModus || m_entries.isAsStored() || !checkFpp(app().data(), draft()))
        return true;
    // Odd as the wording is, Yes saves.
    return !app().ask("FPP-Änderungen wurden noch nicht gespeichert. Wollen Sie den Vorgang "
                      "abbrechen?")
           || saveFiPlan();
}

void FrmFiPla01::revert(bool mitMeldung)
{
    if (!isOn(Positions))
        return FormLu::revert(mitMeldung);
    discardInput();
    m_plans.refreshRow(draft().planId);
    m_entries.load(draft().planId);
    m_positionsPage.refreshPage2();
}

void FrmFiPla01::edit()
{
    if (!isOn(Positions) || !app().getUserRight(Right::AccountProfiles))
        return;
    desk().doForm("ktoprofil", {false, fromPlanForm});
    // The activation has brought the entries back by now.
    m_positionsPage.fillTree();
    m_positionsPage.refreshPage2();
}

void FrmFiPla01::copy()
{
    app().msgBox("Kopien zur Neuanlage sind in diesem Formular nicht möglich!");
}

bool FrmFiPla01::deleteRecord(bool)
{
    app().msgBox("Löschen ist in diesem Formular nicht möglich!");
    return false;
}

/// The entries belong to one plan, so the form must take up whichever `step` leads to.
bool FrmFiPla01::moveBy(const std::function<bool()>& step)
{
    const bool moved = step();
    const int reached = m_plans.key();
    if (reached == draft().planId)
        return moved;
    m_plans.locateKey(draft().planId);
    refresh();
    if (!settleEntries())
        return false;
    showPlan(reached);
    mendYears();
    return moved;
}

bool FrmFiPla01::first()
{
    return moveBy([this] { return FormLu::first(); });
}

bool FrmFiPla01::prev()
{
    return moveBy([this] { return FormLu::prev(); });
}

bool FrmFiPla01::next()
{
    return moveBy([this] { return FormLu::next(); });
}

bool FrmFiPla01::last()
{
    return moveBy([this] { return FormLu::last(); });
}

} // namespace fondara

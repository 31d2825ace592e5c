// How the plan form opens, takes up a plan, and closes.

#include "financing/ui/plan_form/fiplan.h"

#include "base/clock.h"
#include "financing/logic/figures.h"
#include "financing/logic/plans.h"
#include "financing/logic/sums.h"
#include "financing/tables/financing_views.h"
#include "framework/controls/page_frame.h"
#include "framework/form_steps.h"
#include "objects/tables/structure.h"

namespace fondara {

using namespace db;

namespace {

constexpr int planReports = 25;
constexpr int planArchive = 9;

} // namespace

// Members are initialised in the order the class declares them, so m_borrowed notes the filters of
// the other windows before m_views opens anything for this form. Keep it declared ahead of
// m_views.
FrmFiPla01::FrmFiPla01(Desk& desk, const Arguments& arguments)
    : EditForm(desk, arguments, "frmFiPla01", "Hauptfinanzierungsplan")
    , m_computesNeed(arguments.get(2, true))
    , m_borrowed(borrowViews())
    , m_views(app())
    , m_sections(m_views.reopen(vbgbma))
    , m_plans(m_views.reopen(vfiplan))
    , m_entries(app(), m_views)
    , m_positionsPage(*this, m_views, m_entries, m_plans)
    , m_needReportPage(app())
{
    isCentred = true;
    isLogged = false;
    // With no plan yet to stand on, init moves past the last row, and the form has to survive that
    // until activate creates one.
    toleratesNoRow = true;
    designedSize = {1260, 610};
    irepid = planReports;
    vkid_archiv = planArchive;
    vkid_adressen = static_cast<int>(Strukturebene::Finanzierungsplan);
    ttt_adressen = "Adressverwaltung zum aktuellen Finanzierungsplan";
    setTabelle(m_plans);
    layOut();
}

std::vector<FrmFiPla01::BorrowedView> FrmFiPla01::borrowViews()
{
    std::vector<BorrowedView> borrowed{{&ve2fma}, {&ve1fmag}};
    for (auto& [view, filter] : borrowed) {
        // A view that is open without restriction still gets a filter here, so unload tells it
        // from one that was closed and has to be closed again.
        if (const Cursor* open = app().workspace().find(*view))
            filter = open->filter();
    }
    return borrowed;
}

bool FrmFiPla01::init()
{
    // The section must be found first, since the need is computed for it, and the need must be in
    // place before it is settled and tested.
    if (!m_views.report() || !findSection())
        return false;
    if (m_computesNeed)
        app().nAktFinBedarf = getAktFinBedarf(app().data(), app().nBaId);
    m_entries.settleNeed();

    // Nothing is created here: the form only leaves the existing plans and checks that the need is
    // above zero. The plan itself follows in activate, which sees lNeu still set.
    if (lNeu) {
        m_plans.movePastLast();
        return app().nAktFinBedarf.isPositive()
               || app().report(Outcome(refuse("z.Zt. besteht kein Finanzierungsbedarf!")));
    }
    if (!m_plans.locateKey(app().nFpId))
        return app().report(Outcome(refuse("Finanzierungsplan wurde nicht gefunden!")));
    showPlan(app().nFpId);
    m_pages->showPage(Positions);
    return true;
}

/// Also puts the header panel's project in place.
bool FrmFiPla01::findSection()
{
    if (m_sections.isEmpty() || app().nBaId <= 0)
        return app().report(Outcome(refuse("Ohne BA kein FiPlan!")));
    if (!m_sections.locateKey(app().nBaId))
        return app().report(Outcome(refuse("BA konnte nicht ermittelt werden!")));

    showRow(app().workspace().open(projektev), app().nProjektId);
    return true;
}

// This runs each time the form comes to the front, not just once. The first time it may create the
// plan; later it takes in what other windows, such as the profiles editor, have changed.
void FrmFiPla01::activate()
{
    FormLu::activate();
    if (lNeu) {
        const bool hasPlan = createPlan();
        // Cleared before the form can finish, so that a further activation does not try to create
        // a second plan.
        lNeu = false;
        if (!hasPlan)
            return finish(false);
        focus("txtAntrag");
    } else {
        // On the first activation init has just loaded the entries, so reading them again is left
        // out.
        if (!lFormStart())
            m_entries.reread();
        m_entries.dropChosenStatus(m_plans[fiplakopf.reserviert]);
        m_positionsPage.refreshPage2();
        // Unsaved head data or report stay in sight: the positions' save would not store them.
        if (!viewModus && iSetState() == EditState::None) {
            m_pages->showPage(Positions);
            enterPositions();
        }
    }
    mendYears();
}

void FrmFiPla01::showPlan(int planId, bool isJustCreated)
{
    // The order matters: the plan's row must be current before its phase and years are read, and
    // the entries must be loaded before the tree and the page are filled from them.
    app().nFpId = planId;
    m_plans.locateKey(planId);
    // Phase 0 is the main plan. Later phases are numbered in the title, padded to two places, so
    // phase 3 appears as " 3".
    const int phase = m_plans[fiplakopf.fiphase];
    setWindowTitle(phase > 0 ? app().getCaption("Nachfinanzierungsplan Nr.")
                                   + QString::number(phase).rightJustified(2)
                             : QString("Hauptfinanzierungsplan"));
    initFiSpanne();
    m_entries.load(planId);
    m_positionsPage.fillTree(isJustCreated);
    m_positionsPage.refreshPage2();
}

/// The years whose accounts are offered. The plan's own years follow from its positions.
void FrmFiPla01::initFiSpanne()
{
    App& state = app();
    if (state.pnAktJahr < firstBudgetYear)
        state.pnAktJahr = Clock::today().year();
    // The plan's own year wins, then the section's, then the current budget year; zero or less
    // counts as not set.
    const auto year = [&](int ofPlan, int ofSection) {
        return ofPlan > 0 ? ofPlan : ofSection > 0 ? ofSection : state.pnAktJahr;
    };
    state.nJahrMin = year(m_plans[fiplakopf.fstart], m_sections[bgabschnitte.beginn]);
    // The range never runs backwards: a first year of 2021 with a last year of 2019 gives 2021 for
    // both.
    state.nJahrMax =
        std::max(state.nJahrMin, year(m_plans[fiplakopf.fende], m_sections[bgabschnitte.ende]));
}

void FrmFiPla01::mendYears()
{
    // The smaller of the two years decides, so one missing year is enough: 0 and 2024 leads to
    // mending. When both are valid nothing is written, which makes the call cheap enough to repeat
    // on every activation.
    if (std::min(m_plans[fiplakopf.fstart], m_plans[fiplakopf.fende]) >= firstBudgetYear)
        return;
    write([this] { return mendPlanYears(app().data(), draft().planId), Outcome(); });
    m_plans.refreshRow(draft().planId);
    // Once the form has stored, the totals follow every change on closing, this one too.
    m_lRefreshProj = m_lRefreshProj || m_hasStored;
}

bool FrmFiPla01::queryUnload()
{
    // Settling may save the entries, so the years are mended after it, on the final state. If the
    // clerk wanted to save and that failed, the form stays open.
    if (!settleEntries())
        return false;
    mendYears();
    return FormLu::queryUnload();
}

void FrmFiPla01::unload()
{
    // The pages let go first, while their views are still open. Then each borrowed view gets back
    // the filter it had before this form, or is closed if no window had it open.
    Workspace& workspace = app().workspace();
    m_positionsPage.unload();
    m_needReportPage.unload();
    for (const auto& [view, filter] : m_borrowed) {
        if (filter)
            workspace.reopen(*view).setFilter(*filter);
        else
            workspace.close(*view);
    }

    // The project window, which opens this form for changes, reads its plans, positions, section
    // and project again when it comes back.
    if (m_lRefreshProj)
        write([this] { return sumSectionAndProject(app().data(), app().nBaId), Outcome(); });
}

} // namespace fondara

// How the statement form opens, takes up a statement, and closes.

#include "costs/ui/kf_form.h"

#include "accounts/tables/budget_year.h"
#include "base/clock.h"
#include "costs/logic/statement_entries.h"
#include "costs/logic/statement_print.h"
#include "costs/tables/statements.h"
#include "costs/ui/frm_fma.h"
#include "financing/tables/financing_views.h"
#include "framework/form_steps.h"
#include "objects/tables/structure.h"
#include "projects/tables/project_views.h"
#include "shell/tables/clerks.h"
#include "shell/tables/libraries.h"

namespace fondara {

using namespace db;

// m_views is declared before the cursors and must stay so, because they are opened through it. The
// last four cursors are opened without reading; their rows come from assign.
FrmKf::FrmKf(Desk& desk, const Arguments&)
    : FormLu(desk, "frmKF", "Kostenfeststellung")
    , m_views(app())
    , m_statements(m_views.reopen(kfv))
    , m_sections(m_views.reopen(vbgbma))
    , m_projects(m_views.open(projektev))
    , m_clerks(m_views.reopen(fitsbv))
    , m_kfbalst(app().workspace().openUnread(kfbalst))
    , m_projfpp(app().workspace().openUnread(projfpp))
    , m_kfverteiler(app().workspace().openUnread(kfverteiler))
    , m_kfaktionen(app().workspace().openUnread(kfaktionen))
{
    for (const Relation* view : std::initializer_list<const Relation*>{
             &bpabschnitt, &bpktoprofilv, &kf_baumav, &ve2fma, &vhhj, &vktoprofil})
        m_views.reopen(*view);
    lModal = true;
    isCentred = true;
    // deleteRecord leaves the form with no current statement.
    toleratesNoRow = true;
    designedSize = {1300, 700};
    irepid = statementReportId;
    vkid_adressen = vkid_archiv = vkid_dmm = static_cast<int>(Strukturebene::Kostenfeststellung);
    ttt_adressen = "Adressverwaltung zur aktuellen Kostenfeststellung";
    m_kfaktionen.assign({});
    setTabelle(m_statements);
    layOut();
}

// False stops the opening: either a view could not be opened or openStatement failed, and in both
// cases the application's current object is still the caller's.
bool FrmKf::init()
{
    if (!m_views.report())
        return false;
    App& state = app();
    const Result<StatementWork> opened = openStatement(state.data(), state.nProjektId, state.nKfId);
    if (!state.report(opened))
        return false;
    // The header and the letter show the object of the statement's project, whatever the
    // caller's current object is.
    showRow(m_projects, state.nProjektId);
    // Needs the project row that showRow has just made current. The exchange sets the project's
    // object and keeps the caller's id for unload.
    m_callersObject = std::exchange(state.nObjId, m_projects[bgprojekte.obj_id]);
    load(*opened);

    // Looks for the earliest start year, with 0 for none found yet. Sections without a start year
    // are passed over: 0, 2019 and 2017 give 2017. Needs load to have read the sections.
    int first = 0;
    for (const Row& section : m_sections.rows()) {
        const int start = section[bgabschnitte.fijstart];
        if (start > 0 && (first == 0 || start < first))
            first = start;
    }
    state.nJahrMax = Clock::today().year();
    // Without any start year the range is the current year alone.
    state.nJahrMin = first > 0 ? first : state.nJahrMax;
    return true;
}

// Runs each time the form is turned to, but creates the picker only once. Until showPicker shows
// it, the picker is hidden again here.
void FrmKf::activate()
{
    FormLu::activate();
    if (!m_picker)
        m_picker = &static_cast<FrmFma&>(
            desk().openCompanion(*this, std::make_unique<FrmFma>(desk(), *this)));
    if (m_picker && !m_isPickerShown)
        desk().setFormVisible(*m_picker, false);
    setTabelle(m_statements);
}

// The one way in which another statement becomes current, used by init, newRecord and moveTo.
// m_work and nKfId are set first, then the cursors are read again and filled from them.
void FrmKf::load(StatementWork work, bool withDefaults)
{
    m_work = std::move(work);
    app().nKfId = m_work.kfId;
    m_statements.requery();
    m_statements.locateKey(m_work.kfId);
    m_sections.requeryInPlace();
    app().workspace().reopen(kf_baumav);
    app().workspace().reopen(kf_posv);
    m_kfbalst.assign(m_work.sections);
    m_projfpp.assign(m_work.positions);
    m_kfverteiler.assign(distributionList(app().data(), m_work.kfId, withDefaults));
    // A statement whose clerk is not in the list leaves the clerk cursor on its first row.
    if (m_clerks.locateKey(m_statements[kf.sb_id]) == false)
        m_clerks.first();
    setWindowTitle(caption());
}

void FrmKf::showWork()
{
    // Assigning rows replaces the cursor's content, so the key is remembered and looked up again.
    // If that row is gone, such as a position just deleted, the first one becomes current.
    const auto keep = [](Cursor& cursor, const std::vector<Row>& rows) {
        const int key = cursor.key();
        cursor.assign(rows);
        if (!cursor.locateKey(key))
            cursor.first();
    };
    // In a draft the income of a marked section is the sum of its positions; a valid statement
    // keeps its own figures. This must come before the rows are assigned, or the grid would show
    // the old income.
    for (Row& section : m_work.sections) {
        if (section[kfbalst.marker])
            section.set(kfbalst.einnahmen,
                        m_work.isValid ? section[kfbalst.einnahmen]
                                       : sectionIncome(m_work.positions, section[kfbalst.lfdnr]));
    }
    keep(m_kfbalst, m_work.sections);
    keep(m_projfpp, m_work.positions);
}

QString FrmKf::caption() const
{
    return app().getCaption("Kostenfeststellung")
           + "  - Bearbeitungstatus: " + (m_work.isValid ? "Gültig" : "Entwurf");
}

void FrmKf::refresh()
{
    setWindowTitle(caption());
    FormLu::refresh();
}

bool FrmKf::mayEdit() const
{
    return isDraft() && app().getUserRight(Right::Save);
}

// Never prevents closing. Yes leads on to book, which asks its own question before anything is
// booked.
bool FrmKf::queryUnload()
{
    // The statement's own question takes the place of the save question.
    const bool hasChanges =
        m_statements.hasChanges() || std::ranges::any_of(m_work.positions, [](const Row& row) {
            // Positions live in m_work, so the statement cursor's hasChanges does not see edits to
            // them.
            return row[projfpp.changed];
        });
    if (isDraft() && hasChanges
        && app().msgBox("Änderung in KF wurden noch nicht gespeichert?", box::yesNo | box::question,
                        "Buchungsabfrage")
               == Answer::Yes)
        book();
    return true;
}

void FrmKf::unload()
{
    // Must come first: it needs the working rows and cursors that are still open here.
    storeHead();
    Workspace& workspace = app().workspace();
    // Only if the view is open. Its filter is removed so that the next user of it sees all rows.
    if (Cursor* years = workspace.find(ve2fma))
        years->setFilter({});
    if (workspace.find(vfiplapos))
        workspace.reopen(vfiplapos);
    for (const Relation* table : std::initializer_list<const Relation*>{
             &kfaktionen, &kfbalst, &kfverteiler, &projfpp, &kf_verteilerv, &lib_kfverteilerv,
             &kf_aktionenv, &lib_kfaktionenv})
        workspace.close(*table);
    // The project window reads its project, sections and statements again when it comes back.
    app().nObjId = m_callersObject;
}

} // namespace fondara

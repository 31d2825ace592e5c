/*
 * Runs a window of two pages, hands commands to the page in front, and protects its selection from
 * other windows. Those share the cursors and the ids on the App, so the ids are noted when the
 * window loses the front and put back, with a new reading, when it returns. A modal form that the
 * window opens itself is marked by a flag and skips this, since the caller reads again afterwards.
 * A timer drives the list page's regular work while the window is active.
 */
#include "projects/ui/main_window/projverw.h"

#include "framework/forms.h"
#include "objects/tables/structure.h"
#include "projects/ui/main_window/project_header.h"

#include <QScopedValueRollback>

namespace fondara {

namespace {

// Pages count from 1, in the order in which the constructor lists them.
constexpr int listPage = 1;
constexpr int detailsPage = 2;
constexpr int projectChart = 306;
constexpr std::chrono::seconds replayInterval{1};

} // namespace

// The parts get the window while it is still being built, so their constructors can rely only on
// members declared before them. The cursors therefore come first.
ProjVerw::ProjVerw(Desk& desk)
    : FormLu(desk, "frmProjVerw", "Projektverwaltung")
    , m_cursors(app())
    , m_list(*this)
    , m_details(*this)
    , m_commands(*this)
{
    lAutoSize = true;
    lFilter = true;
    toleratesNoRow = true;
    vkid_grafik = iGraphID = projectChart;
    vkid_dmm = vkid_adressen = int(Strukturebene::Projekt);
    vkid_archiv = 1;
    ttt_adressen = "Adressverwaltung zu aktuellem Projekt";

    // Leaving the details is refused when checkData fails, and m_details.leave() then does not
    // run. Otherwise it runs, and the comma expression gives true.
    std::vector<Page> pages{
        {.name = "Page1",
         .caption = "Projekt\\<liste",
         .content = m_list.layout(),
         .onEnter = [this] { m_list.refreshPage1(ListPage::Cause::Return); }},
        {.name = "Page2",
         .caption = m_details.caption(),
         .content = m_details.layout(),
         .right = Right::ProjectDetails,
         .enabledIf = [this] { return app().nProjektId > 0; },
         .onEnter = [this] { m_details.enter(); },
         .onLeave = [this] { return checkData() && (m_details.leave(), true); },
         .captionFrom = [this] { return m_details.caption(); }},
    };
    VBox{projectHeader(*this), weighted(1, pageFrame("pfpv", std::move(pages)).keptIn(m_pages))}
        .attachTo(this);

    m_otvTimer.setObjectName("otvTimer");
    m_otvTimer.setInterval(replayInterval);
    connect(&m_otvTimer, &QTimer::timeout, this, &ProjVerw::tick);
}

bool ProjVerw::init()
{
    app().progress("Dateiöffnung");
    QStringList failures = m_cursors.open();
    // A tree that cannot be read joins the cursors that failed, so that one message names them
    // all.
    try {
        m_list.regions().fill();
    } catch (const StoreError&) {
        failures.append(db::objtree.name());
    }
    if (!failures.isEmpty()) {
        app().progress({});
        app().msgBox("OpenError: " + failures.join(','), box::stop);
        return false;
    }
    app().progress("Initialisierung");
    m_list.refreshPage1(ListPage::Cause::Start);
    app().progress({});
    // Without the replay the window still opens; the tree then merely stops following the change
    // log.
    if (!m_list.regions().startReplay())
        app().msgBox("Protokolltimer konnte nicht gestartet werden");
    return true;
}

void ProjVerw::activate()
{
    FormLu::activate();
    // Also sets the timer going again after a fault has stopped it.
    m_otvTimer.start();
    if (lFormStart())
        focus(m_list.regions().control());
    if (m_isCalling)
        return;
    // The old ids have to be back before a requested project is shown, or they would replace it.
    comeBack();
    showRequestedProject();
}

bool ProjVerw::deactivate()
{
    if (!FormLu::deactivate())
        return false;
    if (!m_isCalling) {
        // Copies just the Selection part of the App, which holds the ids.
        m_leftWith = static_cast<const Selection&>(app());
        m_list.lend();
    }
    return true;
}

/// Other windows move the shared cursors and ids as they please. A command here must never act on
/// what they have left, least of all on a project whose lock this window does not hold.
void ProjVerw::comeBack()
{
    // Emptied at once, so a second call does nothing. On the first activation there is nothing to
    // restore either.
    const std::optional<Selection> before = std::exchange(m_leftWith, {});
    if (!before)
        return;
    // Both ids are back before either page reads again.
    app().nObjId = before->nObjId;
    app().nProjektId = before->nProjektId;
    m_list.takeBack();
    if (showsDetails())
        m_details.restore(*before);
    else
        m_list.refreshPage1(ListPage::Cause::Click);
}

void ProjVerw::showRequestedProject()
{
    // Cleared as it is read, so that a request is served once; zero means that there is none.
    if (const int project = std::exchange(app().nWVLId, 0); project > 0)
        m_list.showProject(project);
}

void ProjVerw::unload()
{
    m_otvTimer.stop();
    // Closes the cursors after the details have been left, even if leaving them throws.
    const auto closing = qScopeGuard([this] { m_cursors.close(); });
    m_details.leave();
}

void ProjVerw::tick()
{
    // Returns before the timer is stopped, so it goes on ticking and tries again a second later.
    if (desk().activeForm() != this || desk().isBusy() || isClosed())
        return;
    // After a fault it rests until the next activation, or the message would come every second.
    m_otvTimer.stop();
    const auto work = [this] {
        // A window that refused to open has never given the activation back.
        if (m_leftWith) {
            // The ids of this moment replace the noted ones, so comeBack reads around the current
            // selection and does not jump back to an older one.
            m_leftWith = static_cast<const Selection&>(app());
            command([this] { comeBack(); });
        }
        m_list.tick();
    };
    // While the server is away it goes on trying, quietly.
    if ((desk().runInBackground(work) || desk().isServerAway()) && !isClosed())
        m_otvTimer.start();
}

bool ProjVerw::showsDetails() const
{
    // The header is built before the page frame, while m_pages is still null, and may already ask.
    return m_pages && m_pages->activePage() == detailsPage;
}

void ProjVerw::turnToList()
{
    m_pages->turnTo(listPage);
}

Value ProjVerw::call(const QString& form, const Arguments& arguments)
{
    // Restores the former value and not simply false, so a form opened within another call leaves
    // the flag set for the outer one. This holds on an exception too.
    const QScopedValueRollback calling(m_isCalling, true);
    return desk().doForm(form, arguments);
}

void ProjVerw::editProject(int status)
{
    // Noted because the form may end on another project. Opened on 17 and closed on 23, both rows
    // are refreshed.
    const int project = app().nProjektId;
    {
        // The form must keep its row even when a save takes it out of the filter set.
        m_cursors.projects.exemptFromFilter(project);
        const auto ended = qScopeGuard([this] { m_cursors.projects.exemptFromFilter(0); });
        call("projekt", {false, status});
    }
    if (showsDetails())
        return m_details.reread();
    m_cursors.projects.refreshRows({project, app().nProjektId});
    m_list.refreshPage1(ListPage::Cause::Return);
}

bool ProjVerw::newRights()
{
    return showsDetails() || m_list.mayCreate();
}

bool ProjVerw::newRecord()
{
    if (!mayStartRow())
        return false;
    showsDetails() ? m_commands.newRecord() : m_list.newRecord();
    return true;
}

void ProjVerw::edit()
{
    if (showsDetails())
        m_commands.edit();
    else if (app().getUserRight(Right::EditProject) && m_cursors.projects.hasRow())
        editProject(EditForm::editable);
}

bool ProjVerw::deleteRecord(bool mitMeldung)
{
    return showsDetails() ? m_commands.deleteRecord(mitMeldung) : m_list.deleteProject(mitMeldung);
}

Outcome ProjVerw::eraseRow(Cursor& cursor, int key)
{
    // A cursor without an eraser of its own falls back to the deletion of the base class.
    if (const auto erase = m_commands.eraserOf(cursor))
        return erase(app().data(), key);
    return FormLu::eraseRow(cursor, key);
}

void ProjVerw::locate()
{
    turnToList();
    const int current = app().nObjId;
    const int chosen = call("suchobj", {current}).as<int>();
    // The search form may leave another id behind. Putting the old one back means that a cancelled
    // search, or one that ends on the same object, changes nothing.
    app().nObjId = current;
    if (chosen > 0 && chosen != current)
        m_list.posInObjTree(chosen);
}

void ProjVerw::graph()
{
    desk().doForm("graph", {iGraphID, QString("MakeTabPV")});
}

void ProjVerw::setFilter()
{
    call("projfilter", {app().nUserID, ListPage::filterTab});
    m_list.filterChanged();
}

void ProjVerw::refreshFilter()
{
    m_list.storeChosenFilter();
    m_list.filterChanged();
}

} // namespace fondara

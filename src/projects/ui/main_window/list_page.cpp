#include "projects/ui/main_window/list_page.h"

#include "objects/logic/object_lookups.h"
#include "projects/tables/filter_sets.h"
#include "projects/tables/project_views.h"
#include "projects/ui/main_window/amount_columns.h"
#include "projects/ui/main_window/projverw.h"
#include "shell/logic/lookups.h"
#include "shell/logic/workstations.h"

namespace fondara {

using namespace db;

namespace {

constexpr int projectListReports = 20;

std::vector<GridColumn> projectColumns()
{
    const Bgprojekte& p = bgprojekte;
    const auto category = [](const Row& row) { return getGebKat(int(row[projektev.gkat_id])); };
    return {
        column("Standort", projektev.wopla).grows(2),
        column("Objektart", projektev.objart).grows(2),
        opensNothing(column("Kat.", category).chars(2).centred()),
        opensNothing(column("Geb.-ID", projektev.geb_id).chars(6)),
        column("Start", p.beginn).mask(masks::year.blankWhenZero()),
        column("Projekt", choose(p.titel == "", projektev.kategorie, p.titel)).grows(7),
        opensNothing(wholeAmount("Sollkosten", p.sollkosten)),
        wholeAmount("Istkosten", p.istkosten, p.sollkosten < p.istkosten),
        wholeAmount("finanziert", p.finanziert(), p.korrigiert != Money()),
        wholeAmount("gebucht", p.gebucht, p.finanziert() < p.gebucht),
        opensNothing(column("AnzBA", p.anzba).chars(3)),
        opensNothing(column("FSB", p.fsb_id).chars(3)),
    };
}

Predicate liesBelow(const QString& key)
{
    const int id = idOfKey(key);
    switch (RegionLevel(levelOfKey(key))) {
    case RegionLevel::Propstei:
        return projektev.e2 == id;
    case RegionLevel::Dekanat:
        return projektev.e3 == id;
    case RegionLevel::Kirchengemeinde:
        return projektev.strue_id == id;
    case RegionLevel::Objekt:
        return bgprojekte.obj_id == id;
    default:
        return {};
    }
}

} // namespace

ListPage::ListPage(ProjVerw& window)
    : m_window(window)
    , m_app(window.app())
    , m_projects(window.cursors().projects)
    , m_objects(window.cursors().objects)
    , m_regions(m_app)
    , m_readKey(regionKey(RegionLevel::Root, 0))
{}

Item ListPage::layout()
{
    MyTree& regions = m_regions.control().onNodeClick([this] {
        // A click on the root is the way to see what others have done to the whole list.
        if (m_regions.level() == RegionLevel::Root)
            m_readKey.clear();
        refreshPage1(Cause::Click);
    });
    Grid& projects =
        grid("grdprojekte", m_projects, projectColumns()).keptIn(m_grid).onRowChanged([this] {
            followProject();
        });
    return Splitter{Qt::Horizontal, {weighted(23, regions), weighted(77, projects)}};
}

void ListPage::refreshPage1(Cause cause)
{
    m_window.irepid = projectListReports;
    m_app.pcOVKey = m_regions.control().cKey();
    if (m_readKey != m_app.pcOVKey)
        readProjectsOfNode();
    dropNodeOfLostObject();
    // The node again, since other forms may add rows of their own to the shared cursor.
    m_projects.setFilter(liesBelow(m_readKey) && currentFilter());

    const bool found = m_projects.locateKey(m_app.nProjektId);
    if (!found && (cause != Cause::Click || m_app.nProjektId == 0))
        m_projects.first();
    m_window.setTabelle(m_projects);
    followProject();
    // After a click the focus stays in the tree, so that the arrow keys go on through it.
    if (cause == Cause::Filter || cause == Cause::Return)
        m_window.focus(*m_grid);
}

void ListPage::readProjectsOfNode()
{
    m_readKey.clear();
    m_app.workspace().openUnread(projektev).setScope(liesBelow(m_app.pcOVKey));
    m_projects.requery();
    m_readKey = m_app.pcOVKey;
}

void ListPage::dropNodeOfLostObject()
{
    if (m_regions.objnr() > 0 && !positioniereObjekt(m_objects, m_regions.objnr()))
        m_regions.removeCurrentNode();
}

void ListPage::followProject()
{
    // After a lost object the tree stands on a neighbour, whose projects are not the ones shown.
    const bool isListedNode = m_regions.control().cKey() == m_readKey;
    m_app.nProjektId = m_projects.key();
    m_app.nObjId = m_projects.hasRow() ? m_projects[bgprojekte.obj_id]
                   : isListedNode      ? m_regions.objnr()
                                       : 0;
}

void ListPage::posInObjTree(int objnr)
{
    m_window.turnToList();
    if (objnr > 0)
        m_regions.selectObject(objnr);
    refreshPage1(Cause::Click);
}

void ListPage::showProject(int projectId)
{
    posInObjTree(m_app.data().value(from(bgprojekte).where(bgprojekte.lfdnr == projectId),
                                    bgprojekte.obj_id));
    m_projects.refreshRow(projectId);
    if (m_projects.positionOfKey(projectId) >= 0) {
        m_projects.locateKey(projectId);
        followProject();
    }
}

/// Also puts the cursor behind the filter toolbar on the workstation's set.
Predicate ListPage::currentFilter()
{
    const int set = filterPos(m_app, false, filterTab);
    Cursor& sets = m_app.workspace().open(sysfilterv);
    if (!sets.locateKey(set) && set > 0) {
        sets.requery();
        sets.locateKey(set);
    }
    const Result<Predicate> filter = getTabFilter(m_app.data(), projektev, set);
    if (!filter)
        m_app.notice(filter.message());
    return filter ? *filter : Predicate();
}

void ListPage::storeChosenFilter()
{
    filterPos(m_app, true, filterTab, m_app.workspace().open(sysfilterv).key());
}

void ListPage::filterChanged()
{
    // The details stay on their project; the list takes the new set when it comes to the front.
    if (m_window.showsDetails())
        currentFilter();
    else
        refreshPage1(Cause::Filter);
}

void ListPage::lend()
{
    m_projects.setScope({});
    m_wasDisturbed = false;
    m_borrowing = m_projects.events().subscribe(
        [this](Cursor::Event event, int) { m_wasDisturbed |= event == Cursor::Event::Reset; });
}

void ListPage::takeBack()
{
    // The structure editor closes all that shows the structure.
    m_borrowing.reset();
    m_app.workspace().open(objektev);
    m_regions.followTable();
    m_app.workspace().openUnread(projektev).setScope(liesBelow(m_readKey));
    if (m_wasDisturbed)
        return m_projects.requery();
    // The other window may have been the object's form, or have booked on the current project.
    m_projects.refreshRows(m_app.data().values(
        from(bgprojekte).where(bgprojekte.obj_id == m_app.nObjId), bgprojekte.lfdnr));
}

bool ListPage::mayCreate() const
{
    const Row* object = m_objects.findKey(m_regions.objnr() > 0 ? m_regions.objnr() : m_app.nObjId);
    return m_app.getUserRight(Right::NewProject) && !(object && (*object)[objekte.sperre]);
}

void ListPage::newRecord()
{
    if (m_regions.level() == RegionLevel::Objekt)
        newProject();
    else
        m_wantsNewObject = true;
}

void ListPage::newProject()
{
    // Opening a parish selects its first object without showing that object's projects.
    const int objnr = m_regions.objnr();
    refreshPage1(Cause::Click);
    if (m_app.nObjId != objnr)
        return;

    const int before = m_app.nProjektId;
    m_projects.setFilter({});
    m_window.call("projekt", {true, 1});
    const int created = m_app.nProjektId;
    m_projects.requery();
    m_projects.setFilter(currentFilter());
    if (m_projects.positionOfKey(created) < 0) {
        if (created != before && m_projects.findKey(created))
            m_app.msgBox("Achtung, neues Projekt wurde ausgefiltert!");
        m_app.nProjektId = before;
    }
    refreshPage1(Cause::Return);
}

void ListPage::neuanlage()
{
    m_app.pcOVKey = m_regions.control().cKey();
    const int current = m_app.nObjId;
    m_window.call("objekt", {true, 1});
    m_app.nObjId = current;
    m_window.refresh();
}

bool ListPage::deleteProject(bool ask)
{
    m_window.setTabelle(m_projects);
    if (!m_window.deleteRow(ask))
        return false;
    followProject();
    return true;
}

void ListPage::tick()
{
    if (std::exchange(m_wantsNewObject, false) && !m_window.showsDetails())
        neuanlage();
    if (m_window.isClosed())
        return;
    if (const std::vector<int> changed = m_regions.replayChanges(); !changed.empty()) {
        m_objects.refreshRows(changed);
        m_window.refresh();
    }
}

} // namespace fondara

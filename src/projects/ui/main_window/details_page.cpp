/*
 * Runs the page for one project, with the tree of its parts on the left and the grids for the
 * current node on the right. enter() reads the project, tries to take its semaphore and builds the
 * tree; leave() gives the semaphore back and sets m_project to 0, which makes level() None and
 * turns refreshPage2() off. An update has two steps in a fixed order: rebuildTree() brings the
 * nodes up to date, then refreshPage2() moves the cursors to the current node. pcPVKey holds the
 * node last shown, by which reread() tells whether the second step is needed.
 */
#include "projects/ui/main_window/details_page.h"

#include "financing/logic/project_parts.h"
#include "financing/logic/sums.h"
#include "financing/tables/plans.h"
#include "framework/forms.h"
#include "projects/tables/sections.h"
#include "projects/ui/main_window/level_grids.h"
#include "projects/ui/main_window/projverw.h"
#include "shell/logic/semaphores.h"

namespace fondara {

using db::bgabschnitte, db::bgprojekte, db::fiplakopf;
using enum ProjectLevel;

namespace {

/// What a level prints, and which cursor the commands act on until the clerk enters a grid.
struct LevelDefaults
{
    int reports; ///< 0 keeps those of the level before
    Cursor& table;
};

LevelDefaults defaultsOf(ProjectLevel level, ProjectCursors& cursors, bool recordsInvoices)
{
    switch (level) {
    case Bauabschnitt:
        return {23, cursors.sections};
    case Beteiligte:
        return {27, cursors.participants};
    case Buchungsprotokoll:
        return {24, cursors.bookings};
    case Kostenuebersicht:
        return {26, cursors.costPositions};
    case Kostenposition:
        return {26, recordsInvoices ? cursors.invoices : cursors.costPositions};
    case Finanzierungsuebersicht:
    case Finanzierungsplan:
        return {25, cursors.plans};
    case Kostenfeststellung:
        return {0, cursors.statements};
    // The level Projekt ends up here, with the sections as its table.
    default:
        return {22, cursors.sections};
    }
}

} // namespace

// The callback uses this page, so the subscription is held as a member and not dropped after the
// constructor.
DetailsPage::DetailsPage(ProjVerw& window)
    : m_window(window)
    , m_app(window.app())
    , m_cursors(window.cursors())
    , m_tree(tree("projtree"))
    , m_toolbarMoves(window.moved().subscribe([this](const Cursor& c) { followToolbar(c); }))
{}

Item DetailsPage::layout()
{
    m_tree.sorted(MyTree::Siblings::ByBytes)
        .onNodeClick([this] { refreshPage2(); })
        .onDoubleClick([] {});
    return Splitter{Qt::Horizontal, {weighted(27, m_tree), weighted(73, levelGrids(m_window))}};
}

QString DetailsPage::caption() const
{
    if (m_project == 0)
        return "\\<Projektdetails";
    return m_window.viewModus ? "\\<Projektdetails - Ansichtsmodus"
                              : "\\<Projektdetails - Bearbeitungsmodus";
}

ProjectLevel DetailsPage::level() const
{
    return m_project > 0 ? projectLevelOf(m_tree.cKey()) : None;
}

void DetailsPage::enter()
{
    m_window.viewModus = true; // until the lock is held, whatever may fail before
    m_project = m_cursors.projects.key();
    const bool isOther = m_aktProjS2 != m_project;
    // Comes before readProject(), which then reads the row with the new totals. Coming back to the
    // project shown last skips it.
    if (isOther)
        sumProjekt(m_app.data(), m_project, true);
    if (!readProject())
        return;
    // Editing is allowed only if the semaphore was obtained; otherwise the page stays in view
    // mode.
    m_window.viewModus = !setSemaphore(m_app, true, projektSemaphore, m_project);

    rebuildTree();
    // Needs the tree built above. For the project shown last, the node that was current is kept
    // instead.
    if (isOther)
        selectFirstPlan();
    // Set this late so that an entry that failed in readProject() does not count as shown.
    m_aktProjS2 = m_project;
    refreshPage2();
    if (!m_window.viewModus)
        askForCompletion();
}

void DetailsPage::leave()
{
    m_window.viewModus = false;
    // Clears the id and uses its old value in one step, so a second call finds 0 and releases
    // nothing.
    if (const int project = std::exchange(m_project, 0))
        setSemaphore(m_app, false, projektSemaphore, project);
}

/// Makes the project the only row of the list, with its present totals. When it is gone, the
/// window turns to the list and this gives false.
bool DetailsPage::readProject()
{
    // Once the window has turned to the list, its filter must not be narrowed to one project.
    if (!m_window.showsDetails())
        return false;
    Cursor& projects = m_cursors.projects;
    projects.setFilter(bgprojekte.lfdnr == m_project);
    projects.refreshRow(m_project);
    // A project without an object is treated like one that is gone.
    if (projects.first() && projects[bgprojekte.obj_id] > 0) {
        m_app.nProjektId = m_project;
        m_app.nObjId = projects[bgprojekte.obj_id];
        return true;
    }
    m_app.msgBox("Projektdetails können nicht geöffnet werden!!");
    m_window.turnToList();
    return false;
}

void DetailsPage::rebuildTree()
{
    if (!readProject())
        return;
    bool hasSection = false;
    // Hands the rows to projectTree() and notes on the way whether there were any, which decides
    // below about a first section.
    const auto sections = [&] {
        std::vector<Row> rows = m_cursors.readSections();
        hasSection = !rows.empty();
        return rows;
    };
    std::vector<TreeNode> nodes = projectTree(m_app, m_cursors.projects.row(), sections);
    // A project is never shown without a section: one that has lost its last gets a new one.
    if (!hasSection) {
        const Outcome made = ensureFirstSection(m_app.data(), m_project);
        // The project is read again after the write, whether or not that succeeded, and only then
        // is a failure reported.
        if (!readProject() || !m_app.report(made))
            return;
        nodes = projectTree(m_app, m_cursors.projects.row(), sections);
    }
    // Compares keys in their order and nothing else. If only texts differ, they are replaced node
    // by node below; one key more, less or moved fills the tree anew.
    if (!std::ranges::equal(nodes, m_nodes, {}, &TreeNode::key, &TreeNode::key))
        return fillTree(std::move(nodes));
    // With the same nodes, what the clerk has folded stays so.
    for (const TreeNode& node : nodes)
        m_tree.refreshNodeText(node.parent, node.key, node.text);
}

void DetailsPage::fillTree(std::vector<TreeNode> nodes)
{
    QStringList wanted;
    // Collects the current node and its ancestors, nearest first, while the old tree still stands,
    // with the first new node as the last resort. If C lay under B and C is gone, the selection
    // lands on B. The list of nodes must not be empty.
    for (QString key = m_tree.cKey(); m_tree.hasNode(key); key = m_tree.getParentCode(key))
        wanted.append(key);
    wanted.append(nodes.front().key);

    // Copied, because the next call takes the nodes away.
    m_nodes = nodes;
    m_tree.fillTree(std::move(nodes));
    for (const TreeNode& node : m_nodes) {
        if (!m_tree.childKeys(node.key).isEmpty())
            m_tree.positioniereNode(node.key);
    }
    m_tree.scrollToTop();
    // Serves as a loop that stops at the first key the tree can go to. It has to come last, since
    // the loop above moves the position too.
    std::ranges::any_of(wanted,
                        [this](const QString& key) { return m_tree.positioniereNode(key); });
}

bool DetailsPage::has(ProjectLevel level, int id) const
{
    return m_tree.hasNode(projectKey(level, id));
}

bool DetailsPage::select(ProjectLevel level, int id)
{
    return m_tree.positioniereNode(projectKey(level, id));
}

void DetailsPage::selectFirstPlan()
{
    // Puts the cursors on this project first, so that nFpId and nBaId are read afterwards. Without
    // a node for the plan, the section's financing overview is selected.
    m_cursors.showNode(Projekt, m_project, 0);
    if (!select(Finanzierungsplan, m_app.nFpId))
        select(Finanzierungsuebersicht, m_app.nBaId);
}

void DetailsPage::refreshPage2()
{
    if (level() == None)
        return;
    // Noted for reread(), which compares it with the node that is current after a rebuild.
    m_app.pcPVKey = m_tree.cKey();
    m_cursors.showNode(level(), m_tree.nKeyId(), m_tree.nParentId());
    const LevelDefaults defaults = defaultsOf(level(), m_cursors, m_app.lProtEr);
    if (defaults.reports > 0)
        m_window.irepid = defaults.reports;
    m_window.setTabelle(defaults.table);
    m_window.focus(m_tree);
}

// A node that was just created can be selected only after the rebuild. If the node is not there,
// the page shows the one that rebuildTree() left current.
void DetailsPage::goTo(ProjectLevel level, int id)
{
    rebuildTree();
    select(level, id);
    refreshPage2();
}

// If the current node has survived the rebuild, the rows are merely read again. If it is gone, the
// selection has moved and the page must be shown for the new node.
void DetailsPage::reread()
{
    rebuildTree();
    if (m_tree.cKey() != m_app.pcPVKey)
        refreshPage2();
    else if (level() != None)
        m_cursors.reread();
}

void DetailsPage::restore(const Selection& before)
{
    // If the three cursors still stand on the ids in `before`, the light reread() will do.
    // Otherwise they are placed anew from the tree node, even if that node is unchanged.
    const bool isUntouched = m_cursors.sections.key() == before.nBaId
                             && m_cursors.plans.key() == before.nFpId
                             && m_cursors.costPositions.key() == before.nKstPosId;
    if (isUntouched)
        return reread();
    rebuildTree();
    refreshPage2();
}

/// A section that was created along with the first look at its project lacks its kind of measure.
void DetailsPage::askForCompletion()
{
    const Cursor& sections = m_cursors.sections;
    // A kind of measure of 0 marks the incomplete section. Where there is no section, or the page
    // stands on the statements, nothing is asked.
    if (level() == Kostenfeststellung || !sections.hasRow() || sections[bgabschnitte.ma_id] != 0)
        return;
    m_window.refresh();
    m_app.msgBox("Achtung, Ihre Bauabschnittsdaten müssen vervollständigt werden!");
    m_window.call("bgba", {false, EditForm::editable});
    m_window.detailCommands().offerPlanFor(m_app.nBaId);
}

/// Where the toolbar moves through rows that only the tree shows, the tree goes along.
void DetailsPage::followToolbar(const Cursor& moved)
{
    // Counts sections at their own level and plans at theirs. A move through bookings, for
    // example, stays within its grid and leaves the tree alone.
    const bool isNodeRow = (level() == Bauabschnitt && &moved == &m_cursors.sections)
                           || (level() == Finanzierungsplan && &moved == &m_cursors.plans);
    if (isNodeRow && select(level(), moved.key()))
        refreshPage2();
}

// Needs an open financing demand above 0 and, if there are plans, an approved last one: after
// approved, approved, draft the answer is no. No plans at all is fine.
bool DetailsPage::offersPlan() const
{
    const Cursor& plans = m_cursors.plans;
    return level() != None && level() != Kostenfeststellung && m_app.nAktFinBedarf.isPositive()
           && (plans.isEmpty() || holds(fiplakopf.isApproved(), plans.rowAt(plans.count() - 1)));
}

// Here the current plan decides, not the last one as in offersPlan().
bool DetailsPage::offersBooking() const
{
    return level() == Finanzierungsplan
           && m_cursors.plans[fiplakopf.status] == Planstatus::Genehmigt;
}

} // namespace fondara

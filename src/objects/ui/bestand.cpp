/*
 * Edits two kinds of records for the current object: the cost estimate of a body, and the
 * inventory of a body, storey or room. The active tab decides which kind is meant, and the tree
 * decides the part. refreshSegrid() joins the two: it turns the node into part ids, filters the
 * matching cursor and makes it the controller's table, so it has to run after each change of node
 * or tab. A companion Din276 window receives this form; rowOf(), isChosen() and choose() translate
 * between a catalogue entry and a row of the current part. New rows are written to the database at
 * once through addRow().
 */
#include "objects/ui/bestand.h"

#include "framework/extra_toolbars.h"
#include "objects/logic/inventory.h"
#include "objects/tables/object_views.h"
#include "shell/tables/libraries.h"

namespace fondara {

using namespace db;

namespace {

constexpr int inventoryReports = 30;
// Levels of the catalogue's tree: an estimate row belongs to an entry from FirstGroup to
// ThirdGroup, an inventory row to a PlantClass.
enum Catalogue { FirstGroup = 2, ThirdGroup = 4, PlantClass = 5 };

} // namespace

// m_estimate is taken from m_views, so m_views has to be declared before it in the class: members
// are initialised in the order of their declaration.
Bestand::Bestand(Desk& desk, const Arguments& arguments)
    : EditForm(desk, arguments, "frmBestand", {})
    , m_views(app())
    , m_estimate(m_views.reopen(bkkstschv))
{
    // A view that fails to open is not dealt with here; init() reports the collected failures. The
    // views of storeys and rooms are left to refreshSegrid(), which opens them when a node needs
    // them.
    for (const Relation* view :
         std::initializer_list<const Relation*>{&bestand_bkv, &kgdin276v, &lib_einheitv, &lib_hrv,
                                                &lib_hzrv, &lib_mnstav, &lib_sstv, &objektev})
        m_views.reopen(*view);
    lModal = isCentred = true;
    toleratesNoRow = true;
    irepid = inventoryReports;
    vkid_adressen = vkid_archiv = int(Strukturebene::Objekt);
    vkid_grafik = 1;
    ttt_adressen = "Bestandsdaten zu aktuellem Objekt";
    designedSize = {1340, 640};
    setTabelle(m_estimate);
    layOut();
    addBestandToolbar(*this, [this] { runDin276(); });
}

bool Bestand::init()
{
    if (!m_views.report("OpenError: " + m_views.failed().join(',')))
        return false;
    const std::optional<Row> object = app().data().find(objekte, app().nObjId);
    if (!object)
        return false;
    Cursor& objects = app().workspace().open(objektev);
    objects.locateKey(app().nObjId);
    setWindowTitle(app().getCaption("Bestandsdaten zu") + " " + objects[objektev.objart].trimmed()
                   + " in " + (*object)[objekte.wopla].trimmed());
    if (!m_tree->makeTreeTab())
        return false;
    refreshSegrid();
    return true;
}

void Bestand::activate()
{
    EditForm::activate();
    // The caller's cursors may have been read anew meanwhile.
    if (!lFormStart() && m_catalogue)
        m_catalogue->refreshForm();
}

// Names all three inventory views, because the last node decides which of them is open.
void Bestand::unload()
{
    Workspace& workspace = app().workspace();
    for (const Relation* view : std::initializer_list<const Relation*>{
             &bestand_bkv, &bestand_gsv, &bestand_rmv, &kgdin276v, &lib_hrv, &lib_hzrv, &lib_mnstav,
             &lib_sstv, &bkkstschv})
        workspace.close(*view);
}

// The object's node, level 1, shares the view of the bodies. partId() must make the same
// distinction, since the two are used together as filter and as key of new rows.
const InventoryView& Bestand::inventoryView() const
{
    return m_treeLevel == 4 ? bestand_rmv : m_treeLevel == 3 ? bestand_gsv : bestand_bkv;
}

int Bestand::partId() const
{
    return m_treeLevel == 4 ? nRmId : m_treeLevel == 3 ? nGsId : nBkId;
}

void Bestand::refreshSegrid()
{
    // Without a current node the form behaves as at the object. m_treeLevel must be set before
    // inventoryView() and partId() are asked below.
    const int level = m_tree->cKey().isEmpty() ? 1 : m_tree->nEbene();
    const int id = m_tree->nKeyId();
    m_treeLevel = level;
    // A body id of 0 stands for the object as a whole. The ids of storey and room are not reset;
    // partId() reads each on its own level only.
    if (level <= 1) {
        nBkId = 0;
    } else if (level == 2) {
        nBkId = id;
    } else if (level == 3) {
        nBkId = m_tree->nParentId();
        nGsId = id;
    } else {
        nGsId = m_tree->nParentId();
        nRmId = id;
        // A room knows only its storey directly, so the body is found one step further up, from
        // the key of the storey's parent.
        nBkId = idOfKey(m_tree->getParentCode(m_tree->cParent()));
    }
    if (tab() == Tab::Schaetzung) {
        // At the object the empty predicate shows the estimates of all bodies. At a storey or room
        // the filter is still that of the body above it.
        m_estimate.setFilter(nBkId > 0 ? bkkstsch.bk_id == nBkId : Predicate());
        m_estimate.first();
        setTabelle(m_estimate);
        // The estimate is one of a body: the parts below it stay closed.
        if (level >= 2 && m_tree->itemOf(m_tree->cKey()))
            m_tree->itemOf(m_tree->cKey())->setExpanded(false);
    } else {
        const InventoryView& view = inventoryView();
        Cursor& shown = app().workspace().open(view);
        shown.setFilter(view.partId == partId());
        // The columns belong to the view, so the grid is bound again only when another cursor
        // comes in. This precedes the closing below, so that the grid does not hang on a closed
        // cursor.
        if (&m_inventoryGrid->rows() != &shown)
            m_inventoryGrid->bind(shown, inventoryColumns(view));
        // The printed inventory is that of the one view that is open.
        for (const InventoryView* other : {&bestand_bkv, &bestand_gsv, &bestand_rmv}) {
            if (other != &view)
                app().workspace().close(*other);
        }
        shown.first();
        setTabelle(shown);
    }
    // Last, because the catalogue's marks depend on the part ids and the table set above.
    if (m_catalogue)
        m_catalogue->fillTree();
    refresh();
}

void Bestand::enterPage()
{
    vkid_grafik = int(tab());
    // The estimate starts again at the first body.
    if (tab() == Tab::Schaetzung)
        m_tree->makeTreeTab();
    refreshSegrid();
}

// The first call creates the catalogue, later calls switch its visibility. It is filled again when
// it reappears.
void Bestand::runDin276()
{
    if (!m_catalogue) {
        // Ownership passes to openCompanion() with the unique_ptr; m_catalogue merely points to
        // the window.
        m_catalogue = &dynamic_cast<Din276&>(
            desk().openCompanion(*this, std::make_unique<Din276>(desk(), *this)));
        m_catalogue->fillTree();
        return;
    }
    const bool isShown = m_catalogue->isVisible();
    desk().setFormVisible(*m_catalogue, !isShown);
    if (!isShown)
        m_catalogue->fillTree();
}

int Bestand::maxLevel() const
{
    return tab() == Tab::Schaetzung ? ThirdGroup : PlantClass;
}

// Gives the key of the current part's row for a catalogue entry, or 0 if there is none or the
// level does not fit the tab.
int Bestand::rowOf(int level, int id) const
{
    if (tab() == Tab::Schaetzung) {
        if (level < FirstGroup || level > ThirdGroup)
            return 0;
        // Searches past the filter, so that a row hidden in the grid is still found and not
        // entered twice. The body must therefore be compared here as well.
        for (const Row& row : m_estimate.unfilteredRows()) {
            if (row[bkkstsch.kgrp_id] == id && row[bkkstsch.bk_id] == nBkId)
                return row.key();
        }
        return 0;
    }
    if (level != PlantClass)
        return 0;
    const InventoryView& view = inventoryView();
    for (const Row& row : inventory().unfilteredRows()) {
        if (row[view.inventory.ak_id] == id && row[view.partId] == partId())
            return row.key();
    }
    return 0;
}

// Three answers: nullopt for an entry that cannot be chosen on this tab, otherwise whether it has
// a row. In the estimate level 3 can be chosen and level 5 cannot; in the inventory it is the
// reverse.
std::optional<bool> Bestand::isChosen(int level, int id) const
{
    const bool isChoosable =
        tab() == Tab::Schaetzung ? level >= FirstGroup && level <= ThirdGroup : level == PlantClass;
    if (!isChoosable)
        return std::nullopt;
    return rowOf(level, id) > 0;
}

void Bestand::showRowOf(int level, int id)
{
    if (const int key = rowOf(level, id))
        rows().locateKey(key);
    refresh();
}

// Returns whether the wanted state has been reached. If it already holds, the row is merely shown,
// so a repeated call adds no duplicate.
bool Bestand::choose(int level, int id, bool wanted)
{
    const int existing = rowOf(level, id);
    if (wanted == (existing > 0)) {
        showRowOf(level, id);
        return true;
    }
    if (!wanted) {
        // deleteRecord() works on the current row, so the cursor has to stand on the right one
        // first.
        rows().locateKey(existing);
        setTabelle(rows());
        const bool isDeleted = deleteRecord(false);
        refresh();
        return isDeleted;
    }
    if (tab() == Tab::Schaetzung) {
        Cursor& groups = app().workspace().open(kgdin276v);
        return groups.locateKey(id) && addRow(newEstimateRow(groups.row(), nBkId));
    }
    Cursor& classes = app().workspace().open(kgdin276akv);
    return classes.locateKey(id)
           && addRow(newInventoryRow(classes.row(), inventoryView().partId, partId()));
}

/// Stores a row at once, so that the state stays neutral and no save question follows.
bool Bestand::addRow(const Assignments& values)
{
    if (!mayStartRow())
        return false;
    Cursor& shown = rows();
    // Filled inside the callback and needed afterwards to find the new row.
    int key = 0;
    if (!write([&] {
            key = app().data().insert(*shown.relation().baseTable(), values);
            return Outcome();
        }))
        return false;
    // The cursor must be read again before the new key can be located in it.
    shown.requeryInPlace();
    shown.locateKey(key);
    setTabelle(shown);
    refresh();
    return true;
}

// Takes the catalogue's current entry as the template and returns false if there is none. Unlike
// choose(), it does not ask rowOf() first.
bool Bestand::newRecord()
{
    if (tab() == Tab::Schaetzung) {
        Cursor& groups = app().workspace().open(kgdin276v);
        return groups.hasRow() && addRow(newEstimateRow(groups.row(), nBkId));
    }
    Cursor& classes = app().workspace().open(kgdin276akv);
    return classes.hasRow()
           && addRow(newInventoryRow(classes.row(), inventoryView().partId, partId()));
}

/// The copied fields go into the new row, which is stored with them at once. Its creator is the
/// clerk who copies.
void Bestand::copy()
{
    Cursor& shown = rows();
    if (!mayStartRow() || !shown.hasRow())
        return;
    const Row source = shown.row();
    const auto& table = dynamic_cast<const AssessmentTable&>(*shown.relation().baseTable());
    Assignments values;
    for (const Field* field : table.fields()) {
        // The key must be a new one, and the creator is not carried over.
        if (field != &table.keyField() && field != &table.gbnke)
            values.push_back(Assignment::untyped(*field, source.value(*field)));
    }
    addRow(values);
}

bool Bestand::deleteRecord(bool mitMeldung)
{
    setTabelle(rows());
    return EditForm::deleteRecord(mitMeldung);
}

// Ignores its argument: both inputs, the date and hzr_id, are read from the row, and the two years
// are set together.
void Bestand::setActionYears(const Value&)
{
    if (!m_estimate.hasRow())
        return;
    const auto [first, last] =
        actionYearsOf(app().data(), m_estimate[bkkstsch.datum], m_estimate[bkkstsch.hzr_id]);
    m_estimate.set({{bkkstsch.hzrmin, first}, {bkkstsch.hzrmax, last}});
}

// Adds up the filtered rows, so the total matches the grid: one body's estimate, or that of all
// bodies at the object's node.
Money Bestand::nSumme1() const
{
    Money total;
    for (const Row& row : m_estimate.rows())
        total += estimateCost(row);
    return total;
}

Money Bestand::nSumme2() const
{
    const InventoryView& view = inventoryView();
    Money total;
    for (const Row& row : inventory().rows())
        total += inventoryCost(view.inventory, row);
    return total;
}

// Pending input is settled first; the table of the active tab is then set before setAlias() and
// the base class run.
void Bestand::print()
{
    if (!checkData())
        return;
    setTabelle(rows());
    setAlias();
    EditForm::print();
}

void Bestand::graph()
{
    if (!checkData())
        return;
    setAlias();
    desk().doForm("grafik", {int(tab())});
    // Repeated so that the alias is this form's again after the graphics form.
    setAlias();
}

} // namespace fondara

/*
 * Runs the form that links addresses to the records around its caller. The constructor reads the
 * chain, which holds one record id per level, and makeTree turns it into level nodes with the
 * linked addresses below them. The current node then decides which record a link, unlink or new
 * address applies to. The tree, the address cursor and the set m_marked describe the same links,
 * so the methods that change a link also update the tree and the marks.
 */
#include "objects/ui/adressenvk.h"

#include "objects/logic/object_lookups.h"
#include "objects/tables/addresses.h"
#include "objects/tables/objects.h"
#include "projects/tables/projects.h"
#include "shell/logic/lookups.h"
#include "shell/tables/libraries.h"

namespace fondara {

using namespace db;
using enum Strukturebene;

namespace {

constexpr int addressReports = 31;
// The root stands for no record, and nodeRecord recognises it by this key.
const QString rootKey = "0_00000000";

} // namespace

// readChain uses m_level, so m_level must be initialised before m_chain; the order of the members
// in the class decides this, not the order of this list.
AdressenVk::AdressenVk(Desk& desk, const Arguments& arguments)
    : FormLu(desk, "adressenvk", {})
    , m_level(arguments.get<int>(0))
    , m_addresses(app().reopenView(adressenv, "adressenvk"))
    , m_chain(readChain(arguments.get<int>(2)))
{
    lModal = isCentred = true;
    irepid = addressReports;
    vkid_adressen = 0;
    setWindowTitle(arguments.get<QString>(1) + " - " + QString::number(m_level));
    setTabelle(m_addresses);
    focusSetzenAuf = "adresse1";
    designedSize = {1180, 640};
    layOut();
}

bool AdressenVk::init()
{
    makeTree();
    showNode();
    return true;
}

void AdressenVk::unload()
{
    app().workspace().close(m_addresses.alias());
}

/// From the caller's record, or else from the application's current selection.
AddressChain AdressenVk::readChain(int record) const
{
    Store& data = app().data();
    switch (callingLevel()) {
    case Propstei:
        // The leading 0 fills the unused index 0, so that the record lands at index 1, the value
        // of Propstei.
        return record > 0 ? AddressChain{{0, record}} : AddressChain();
    case Dekanat:
        return chainOfDeanery(data, record);
    case Kirchengemeinde:
    case Zahlungsabwickler:
        return chainOfParish(data, record);
    default:
        break;
    }
    int objnr = record > 0 ? record : app().nObjId;
    // Below the object the chain is that of the current project's object.
    const std::optional<Row> project =
        m_level >= int(Projekt) ? data.find(bgprojekte, app().nProjektId) : std::nullopt;
    // The project's own object takes precedence over both the record passed in and the current
    // object.
    if (project)
        objnr = (*project)[bgprojekte.obj_id];
    AddressChain chain = chainOfObject(data, objnr);
    if (project)
        chain[Projekt] = project->key();
    const std::pair<Strukturebene, int> own[] = {{Kostenfeststellung, app().nKfId},
                                                 {Bauabschnitt, app().nBaId},
                                                 {Finanzierungsplan, app().nFpId},
                                                 {Kostenposition, app().nKstPosId}};
    // Only the caller's own level gets its id: called at level 8, the chain receives nBaId but not
    // nKfId, nFpId or nKstPosId.
    for (const auto& [level, id] : own) {
        if (level == callingLevel())
            chain[level] = id;
    }
    return chain;
}

QString AdressenVk::levelText(Strukturebene level) const
{
    Store& data = app().data();
    const QString caption = getEbeneName(data, level, LevelCaption::Long);
    const int id = m_chain[level];
    const auto titleOf = [&](const Table& table, const Column<QString>& title) {
        const std::optional<Row> row = data.find(table, id);
        // A record that is not found leaves the caption with an empty title.
        return caption + ": " + (row ? (*row)[title].trimmed() : QString());
    };
    switch (level) {
    case Propstei:
        return titleOf(ebene2, ebene2.titel);
    case Dekanat:
        return titleOf(ebene3, ebene3.titel);
    case Kirchengemeinde:
        return titleOf(ebene4, ebene4.titel);
    case Zahlungsabwickler:
        // The name of the payment office is looked up through the parish, not through the chain's
        // entry for this level.
        return caption + ": " + getKasse(data, m_chain[Kirchengemeinde]);
    default:
        return caption;
    }
}

// Adds the level's node even when the chain has no record there, but then without addresses. The
// offset in an address key keeps it apart from level keys, and the level in it lets one address
// appear under several levels.
void AdressenVk::addAddressNodes(Strukturebene level, std::vector<TreeNode>& nodes)
{
    const QString parent = treeKey(int(level), m_chain[level]);
    nodes.push_back({rootKey, parent, levelText(level)});
    if (m_chain[level] <= 0)
        return;
    for (const Row& address : linkedAddresses(app().data(), level, m_chain[level])) {
        nodes.push_back(
            {parent, treeKey(int(level) + addressOffset, address.key()), getTreeAdresse(address)});
        m_marked.insert(address.key());
    }
}

void AdressenVk::makeTree()
{
    QString rootText = app().getCaption("Adressverknüpfung");
    if (m_level >= int(Objekt)) {
        const std::optional<Row> object = app().data().find(objekte, m_chain.objnr);
        const QString kind =
            object ? getLibTitel(app().data(), lib_oa, (*object)[objekte.oa_id]) : QString();
        rootText = app().getCaption("Adressübersicht zu Objekt:") + ' ' + kind + " - "
                   + (object ? (*object)[objekte.wopla].trimmed() : QString());
    }
    std::vector<TreeNode> nodes{{"0", rootKey, rootText}};
    // Levels 1 to 6 as far as the caller reaches, and below them only the caller's own.
    for (int level = int(Propstei); level <= std::min(m_level, int(Projekt)); ++level)
        addAddressNodes(Strukturebene(level), nodes);
    if (m_level > int(Projekt))
        addAddressNodes(callingLevel(), nodes);
    m_tree->fillTree(nodes);
    if (!m_tree->positioniereNode(treeKey(m_level, m_chain[callingLevel()])))
        m_tree->clearCurrent();
}

// Together with nodeRecord this names the record that links apply to. An address node answers for
// its parent, so the result is the same whether the level node or an address below it is current.
Strukturebene AdressenVk::nodeLevel() const
{
    const int level = m_tree->nEbene();
    return Strukturebene(isAddressNode() ? level - addressOffset : level);
}

int AdressenVk::nodeRecord() const
{
    if (m_tree->cKey().isEmpty() || m_tree->cKey() == rootKey)
        return 0;
    return isAddressNode() ? m_tree->nParentId() : m_tree->nKeyId();
}

QString AdressenVk::levelKey() const
{
    return isAddressNode() ? m_tree->cParent() : m_tree->cKey();
}

void AdressenVk::showNode()
{
    if (isAddressNode()) {
        if (!m_addresses.locateKey(m_tree->nKeyId())) {
            // Someone else has deleted it.
            unlinkCurrentNode();
            return;
        }
        showAddress();
        return;
    }
    if (tab() == Tab::Details)
        m_addresses.movePastLast();
}

void AdressenVk::showAddress()
{
    refreshLetter();
    refresh();
}

void AdressenVk::refreshLetter()
{
    if (!m_addresses.hasRow() || !m_addresses[adressen.auto_])
        return;
    const QString letter = composeAnschrift(m_addresses.row());
    // The row is written only when the text differs, so merely showing an address with an
    // up-to-date letter does not change it.
    if (letter != m_addresses[adressen.anschrift])
        m_addresses.set(adressen.anschrift, letter);
}

void AdressenVk::enterPage()
{
    // The filter has to be renewed before showNode, which looks up its address in this same
    // cursor.
    m_addresses.setFilter(tab() == Tab::Thematisch ? in(adressen.lfdnr, m_marked) : Predicate());
    if (tab() == Tab::Details)
        showNode();
}

bool AdressenVk::newRecord()
{
    if (!mayStartRow())
        return false;
    if (tab() != Tab::Details && !m_pages->turnTo(int(Tab::Details)))
        return false;
    return FormLu::newRecord();
}

void AdressenVk::copy()
{
    if (isAddressNode() && tab() == Tab::Details)
        FormLu::copy();
}

// Stores the address and, for a new one, its link. Whether it is new is noted before the base
// class stores, as the row may not count as new afterwards. A failed link becomes the outcome of
// the whole call.
Outcome AdressenVk::storeChanges(Cursor::Overwrite overwrite)
{
    const bool wasNew = newRowCursor() == &m_addresses;
    const int address = m_addresses.key();
    Outcome stored = FormLu::storeChanges(overwrite);
    // A new address belongs to the record that is current, if any; the root is none.
    if (stored && wasNew && nodeRecord() > 0) {
        const Result<bool> linked =
            linkAddress(app().data(), address, nodeLevel(), nodeRecord(), m_chain.objnr);
        if (!linked)
            return linked.failure();
    }
    return stored;
}

bool AdressenVk::save()
{
    // The address and the level node are noted before the base class saves, because the later
    // steps need them even if the cursor moves.
    const bool wasNew = newRowCursor() == &m_addresses;
    const int address = m_addresses.key();
    const QString parent = levelKey();
    if (!FormLu::save())
        return false;
    // The record is saved at this point, so an address the cursor cannot find only skips the
    // update of the tree.
    if (!m_addresses.locateKey(address))
        return true;
    if (wasNew && nodeRecord() > 0) {
        m_tree->newNode({parent, treeKey(int(nodeLevel()) + addressOffset, address),
                         getTreeAdresse(m_addresses.row())},
                        true);
        app().lRefTree1 = true;
    } else if (isAddressNode() && m_tree->nKeyId() == address) {
        m_tree->refreshNodeText(m_tree->cParent(), m_tree->cKey(),
                                getTreeAdresse(m_addresses.row()));
    }
    markTree();
    refresh();
    return true;
}

// What is deleted depends on the page: Thematisch refuses, Komplett or an unsaved new row deletes
// the address itself, and otherwise only the link of the current node is removed.
bool AdressenVk::deleteRecord(bool mitMeldung)
{
    if (tab() == Tab::Thematisch) {
        app().notice("Ev. alle Verknüpfungen aufheben!");
        return false;
    }
    if (tab() == Tab::Komplett || isNew()) {
        const int address = m_addresses.key();
        if (!FormLu::deleteRecord(mitMeldung))
            return false;
        m_marked.erase(address);
        markTree();
        return true;
    }
    unlinkCurrentNode();
    return true;
}

void AdressenVk::unlinkCurrentNode()
{
    if (!isAddressNode()) {
        app().msgBox("Bitte vorher Adresse auswählen!");
        return;
    }
    const int address = m_tree->nKeyId();
    // Level and record are derived from the current node, so the link must be removed before the
    // node is.
    unlinkAddress(app().data(), address, nodeLevel(), nodeRecord());
    m_tree->delNode(m_tree->cKey());
    // The address may still hang under another level; its mark goes only with its last node.
    if (nodesOf(address) == 0)
        m_marked.erase(address);
    app().lRefTree1 = true;
    showNode();
}

// With an address node current, the link goes to that node's parent, and the new node becomes its
// sibling.
bool AdressenVk::link()
{
    if (nodeRecord() <= 0 || !m_addresses.hasRow())
        return false;
    const int address = m_addresses.key();
    const QString parent = levelKey();
    const Strukturebene level = nodeLevel();
    const Result<bool> linked =
        linkAddress(app().data(), address, level, nodeRecord(), m_chain.objnr);
    if (!app().report(linked))
        return false;
    m_tree->newNode(
        {parent, treeKey(int(level) + addressOffset, address), getTreeAdresse(m_addresses.row())},
        true);
    m_marked.insert(address);
    app().lRefTree1 = true;
    return true;
}

void AdressenVk::toggleMark(bool checked)
{
    if (!m_addresses.hasRow() || nodeRecord() <= 0)
        return;
    const int address = m_addresses.key();
    const QString node = treeKey(int(nodeLevel()) + addressOffset, address);
    // Clearing a mark first tries to unlink. If unlinkAddress reports false, the address is linked
    // instead, so a click on a marked address that is linked only at another level adds it to the
    // current record.
    if (checked || !unlinkAddress(app().data(), address, nodeLevel(), nodeRecord())) {
        link();
    } else {
        if (m_tree->hasNode(node))
            m_tree->delNode(node);
        app().lRefTree1 = true;
    }
    // The nodes decide the mark, not the state of the click: an address linked to parish and
    // object and now removed from the object still has one node and stays marked.
    if (nodesOf(address) > 0)
        m_marked.insert(address);
    else
        m_marked.erase(address);
}

// Counts the levels under which the address has a node, at most one per level; an address below
// parish and object gives 2.
int AdressenVk::nodesOf(int address) const
{
    int count = 0;
    for (int level = int(Propstei); level <= int(Kostenposition); ++level) {
        count += m_tree->hasNode(treeKey(level, m_chain.ids.at(level)))
                 && m_tree->hasNode(treeKey(level + addressOffset, address));
    }
    return count;
}

/// Every address with a node is marked; a mark is never taken away here.
void AdressenVk::markTree()
{
    for (int level = int(Propstei); level <= int(Kostenposition); ++level) {
        const QString parent = treeKey(level, m_chain.ids.at(level));
        // Levels that makeTree left out have no node and are skipped.
        if (!m_tree->hasNode(parent))
            continue;
        for (const QString& child : m_tree->childKeys(parent))
            m_marked.insert(idOfKey(child));
    }
}

void AdressenVk::print()
{
    // Komplett prints all addresses; the other pages print the marked ones.
    m_addresses.setFilter(tab() == Tab::Komplett ? Predicate() : in(adressen.lfdnr, m_marked));
    // The layout prints the rows of the selected cursor.
    setAlias();
    FormLu::print();
}

// Works only for a caller at level Kostenfeststellung. The address may come from any level of the
// tree, but it goes to the caller's own statement.
void AdressenVk::exportData()
{
    if (m_level != int(Kostenfeststellung))
        return;
    if (!isAddressNode()) {
        app().msgBox("Bitte vorher Adresse auswählen!");
        return;
    }
    const Result<bool> handed =
        exportAddressToStatement(app().data(), m_chain[Kostenfeststellung], m_tree->nKeyId());
    // A failure is reported; a plain false ends the export without the closing notice.
    if (!app().report(handed) || !*handed)
        return;
    // The view of the statements need not be open; if it is, its row is read again to show the new
    // address.
    if (Cursor* statements = app().workspace().find("kfv"))
        statements->refreshRow(m_chain[Kostenfeststellung]);
    app().lCopy = true;
    app().notice(app().getMsg("Adresse wurde exportiert!"));
}

} // namespace fondara

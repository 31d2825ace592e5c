/*
 * Runs the catalogue window: one tree over three cursors, for cost groups, plant classes and plant
 * kinds. fillTree turns their rows into nodes whose keys carry level and id, and a click or a
 * check box leads through refreshForm, which moves the cursors to the node and binds the boxes
 * anew. Choices go to the host, which alone knows what is chosen, and the icon is then set from
 * its answer. Adding and saving are refused in the mode Auswahl and otherwise work on the cursor
 * of the node's level.
 */
#include "objects/ui/din276.h"

#include "objects/tables/din276.h"
#include "objects/tables/din276_rows.h"
#include "shell/tables/libraries.h"

namespace fondara {

using namespace db;

namespace {

// Depth in the tree, one more than the kgebene of a cost group: kgebene 1 lies on FirstGroup,
// which is 2. The code compares levels by size, so the order matters.
enum Level { Root = 1, FirstGroup, SecondGroup, ThirdGroup, PlantClass, PlantKind };
const QString rootKey = treeKey(Root, 0);

} // namespace

Din276::Din276(Desk& desk, CatalogueHost& host)
    : FormLu(desk, "frmDIN276", "DIN276")
    , m_host(host)
    , m_groups(app().workspace().open(kgdin276v))
    , m_classes(app().reopenView(kgdin276akv))
    , m_kinds(app().reopenView(kgdin276aav))
{
    hasCloseBox = false;
    isLogged = false;
    designedSize = {860, 580};
    setTabelle(m_groups);
    layOut();
    app().workspace().open(lib_einheitv);
}

bool Din276::queryUnload()
{
    app().msgBox("Schließen nur über das Hauptformular möglich!");
    return false;
}

// Closes the two views that the constructor reopened; the view of the cost groups was only opened
// and is left as it is.
void Din276::unload()
{
    app().workspace().close(kgdin276aav);
    app().workspace().close(kgdin276akv);
}

// All levels above the plant classes share the cursor of the cost groups, Root included.
Cursor& Din276::viewOf(int level) const
{
    return level == PlantKind ? m_kinds : level == PlantClass ? m_classes : m_groups;
}

// Makes one pass over the cost groups and remembers only the latest first-level and second-level
// key. The rows must therefore come with each parent ahead of its children: after 300 and 330, the
// group 331 is hung under 330.
void Din276::fillTree()
{
    const int deepest = m_host.maxLevel();
    std::vector<TreeNode> nodes{{"0", rootKey, "DIN276", "books"}};
    QString first;
    QString second;
    m_groups.requeryInPlace();
    m_classes.requeryInPlace();
    m_kinds.requeryInPlace();
    for (const Row& group : m_groups.unfilteredRows()) {
        const int groupLevel = group[kgdin276.kgebene] + 1;
        QString& parent = groupLevel == FirstGroup ? first : second;
        const QString key = treeKey(groupLevel, group.key());
        if (groupLevel <= deepest) {
            const QString above = groupLevel == FirstGroup    ? rootKey
                                  : groupLevel == SecondGroup ? first
                                                              : second;
            nodes.push_back({above, key, group[kgdin276.kstgrp].trimmed()});
        }
        // At the third level parent refers to second, so storing the key there would hang the next
        // third-level group below its sibling.
        if (groupLevel == FirstGroup || groupLevel == SecondGroup)
            parent = key;
        if (groupLevel != ThirdGroup || deepest < PlantClass)
            continue;
        for (const Row& plant : m_classes.unfilteredRows()) {
            if (plant[kgdin276ak.kg_id] != group.key())
                continue;
            const QString classKey = treeKey(PlantClass, plant.key());
            nodes.push_back({key, classKey, plant[kgdin276ak.anlagenklasse].trimmed()});
            if (deepest < PlantKind)
                continue;
            for (const Row& kind : m_kinds.unfilteredRows()) {
                if (kind[kgdin276aa.ak_id] == plant.key())
                    nodes.push_back({classKey, treeKey(PlantKind, kind.key()),
                                     kind[kgdin276aa.titel].trimmed()});
            }
        }
    }
    // The root already has its icon. Nodes that can be chosen stay without one, because iconOf
    // returns an empty name for them.
    for (TreeNode& node : nodes) {
        if (node.icon.isEmpty())
            node.icon = iconOf(node.key);
    }
    m_tree->fillTree(nodes);
    // The parents of what is chosen stand open.
    for (const TreeNode& node : nodes) {
        if (m_host.isChosen(levelOfKey(node.key), idOfKey(node.key)).value_or(false))
            m_tree->positioniereNode(node.key);
    }
    // Opening the chosen nodes has moved the current node, so it goes back to the root before
    // refreshForm reads it.
    m_tree->positioniereNode(rootKey);
    refreshForm();
}

// Tests whether the host gives an answer at all, not what it is: an entry that can be chosen but
// is not chosen also gets no icon.
QString Din276::iconOf(const QString& key) const
{
    // A node that can be chosen shows its state by its check box.
    if (m_host.isChosen(levelOfKey(key), idOfKey(key)))
        return {};
    return levelOfKey(key) == Root ? "books" : "bookclosed";
}

void Din276::showState(const QString& key)
{
    m_tree->setNodeIcon(key, iconOf(key));
}

void Din276::refreshForm()
{
    const int id = m_tree->nKeyId();
    switch (level()) {
    case PlantKind:
        // Goes upwards from kind to class to group, so the fields of the ancestors match the node.
        // Each link is read only after its row was found.
        if (m_kinds.locateKey(id) && m_classes.locateKey(m_kinds[kgdin276aa.ak_id]))
            m_groups.locateKey(m_classes[kgdin276ak.kg_id]);
        break;
    case PlantClass:
        if (m_classes.locateKey(id))
            m_groups.locateKey(m_classes[kgdin276ak.kg_id]);
        break;
    case Root:
        m_groups.first();
        break;
    default:
        m_groups.locateKey(id);
    }
    setTabelle(viewOf(level()));
    // Has to follow the positioning, since the shared boxes move to the view of the new level; the
    // refresh then shows their values.
    for (const auto& rebind : m_rebindings)
        rebind();
    refresh();
}

void Din276::click()
{
    refreshForm();
    if (m_modus != Modus::Auswahl || level() < FirstGroup)
        return;
    const std::optional<bool> chosen = m_host.isChosen(level(), m_tree->nKeyId());
    if (!chosen) {
        m_host.showRowOf(level(), m_tree->nKeyId());
        return;
    }
    // The result is not needed: showState asks the host again, so a refused choice leaves the node
    // showing its real state.
    m_host.choose(level(), m_tree->nKeyId(), !*chosen);
    showState(m_tree->cKey());
}

void Din276::toggled(const QString& key, bool checked)
{
    if (!m_tree->positioniereNode(key, false))
        return;
    refreshForm();
    // Compares first, so a host that already has the wanted state is not asked to add or delete
    // the row again.
    if (m_host.isChosen(levelOfKey(key), idOfKey(key)) != checked)
        m_host.choose(levelOfKey(key), idOfKey(key), checked);
    showState(key);
}

bool Din276::newRecord()
{
    if (m_modus == Modus::Auswahl)
        return false;
    if (level() == ThirdGroup) {
        app().notice("Neue Kostengruppe");
        return false;
    }
    if (level() == PlantKind) {
        app().notice("Neue Anlagenart");
        return false;
    }
    if (level() != PlantClass)
        return false;
    setTabelle(m_classes);
    if (!FormLu::newRecord())
        return false;
    for (const auto& rebind : m_rebindings)
        rebind();
    return true;
}

// newRecord gets past its checks only on a plant class, so the parent's id is that of the
// third-level group and the new class becomes a sibling of the current one.
Assignments Din276::newValues()
{
    return {{kgdin276ak.kg_id, m_tree->nParentId()}, {kgdin276ak.kgart_id, Katalogart::Bestand}};
}

void Din276::copy()
{
    app().notice("Muss noch realisiert werden!");
}

bool Din276::save()
{
    if (m_modus == Modus::Auswahl) {
        app().notice("Muss noch realisiert werden!");
        return false;
    }
    // Pending input must reach the row first, because the texts below are put together from its
    // number and title.
    if (!commitInput())
        return false;
    // The texts of the tree follow number and title.
    if (tabelle() == &m_groups && m_groups.hasRow()) {
        const QString text = costGroupText(m_groups[kgdin276.kgrp], m_groups[kgdin276.titel]);
        if (text != m_groups[kgdin276.kstgrp])
            m_groups.set(kgdin276.kstgrp, text);
    } else if (tabelle() == &m_classes && m_classes.hasRow()) {
        const QString text = plantClassText(m_classes[kgdin276ak.ak], m_classes[kgdin276ak.titel]);
        if (text != m_classes[kgdin276ak.anlagenklasse])
            m_classes.set(kgdin276ak.anlagenklasse, text);
    }
    const bool isClass = tabelle() == &m_classes;
    if (!FormLu::save())
        return false;
    if (isClass && m_classes.hasRow()) {
        m_tree->newNode({treeKey(ThirdGroup, m_classes[kgdin276ak.kg_id]),
                         treeKey(PlantClass, m_classes.key()), m_classes[kgdin276ak.anlagenklasse],
                         "bookclosed"},
                        true);
        showState(m_tree->cKey());
    } else if (level() == ThirdGroup) {
        app().notice("Neue Kostengruppe");
    } else if (level() == PlantKind) {
        app().notice("Neue Anlagenart");
    }
    // Uses the same trimmed field for each level as fillTree, so the node reads the same after the
    // next rebuild.
    if (m_tree->hasNode(m_tree->cKey()) && tabelle()->hasRow() && level() != Root)
        m_tree->refreshNodeText(m_tree->cParent(), m_tree->cKey(),
                                level() <= ThirdGroup ? m_groups[kgdin276.kstgrp].trimmed()
                                : level() == PlantClass
                                    ? m_classes[kgdin276ak.anlagenklasse].trimmed()
                                    : m_kinds[kgdin276aa.titel].trimmed());
    return true;
}

bool Din276::deleteRecord(bool mitMeldung)
{
    if (level() < FirstGroup)
        return false;
    // The key is read before the deletion, as it is still needed to remove the node afterwards.
    const QString key = m_tree->cKey();
    setTabelle(viewOf(level()));
    if (!tabelle()->locateKey(m_tree->nKeyId()) || !FormLu::deleteRecord(mitMeldung))
        return false;
    // The entries below it were refused, so the node has no children left.
    m_tree->delNode(key);
    refreshForm();
    return true;
}

} // namespace fondara

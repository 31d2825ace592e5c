#include "objects/ui/area_page.h"

namespace fondara {

AreaPage::AreaPage(FormLu& form, Cursor& objects) : m_form(form), m_objects(objects)
{
    // They are read when the page is entered.
    for (const AreaLevel level : areaLevels)
        m_rows.at(int(level) - 1) = &form.app().workspace().openUnread(areaView(level));
}

void AreaPage::enter()
{
    if (!m_tree->makeTreeTab()) {
        // The figures must not be those of the object that was shown before.
        m_tree->fillTree(std::vector<TreeNode>());
        for (const AreaLevel level : areaLevels)
            m_form.app().workspace().openUnread(areaView(level)).assign({});
        m_form.setTabelle(rows());
        return;
    }
    showObject();
    m_form.focus(*m_tree);
}

/// Makes the children of one node the rows of the controller and of the boxes.
void AreaPage::readLevel(AreaLevel level, int parentId)
{
    m_form.app().workspace().reopen(areaView(level)).setFilter(areaParentLink(level) == parentId);
    m_level = level;
    m_parentId = parentId;
    m_form.setTabelle(rows());
    for (const auto& rebind : m_rebindings)
        rebind();
}

void AreaPage::showNode()
{
    if (m_tree->level() == AreaLevel::Objekt) {
        readLevel(AreaLevel::Objekt, m_tree->nKeyId());
    } else {
        readLevel(m_tree->level(), m_tree->nParentId());
        rows().locateKey(m_tree->nKeyId());
    }
    sum();
}

void AreaPage::showObject()
{
    if (m_tree->positioniereNode(treeKey(int(AreaLevel::Objekt), m_form.app().nObjId)))
        showNode();
}

void AreaPage::chooseNode()
{
    // While a new row has no node yet, a click on the current node leaves it too.
    const QString chosen = m_tree->cKey();
    if (m_form.isNew() && !(m_form.checkData() && m_tree->positioniereNode(chosen)))
        return;
    showNode();
}

void AreaPage::followCursor()
{
    if (m_tree->positioniereNode(areaNode(m_level, rows().row()).key))
        sum();
}

void AreaPage::sum()
{
    if (!rows().hasRow())
        return;
    rows().set(areaSums(m_form.app().data(), m_level, rows().row()));
    deriveNetAreas();
}

void AreaPage::deriveNetAreas()
{
    rows().set(netAreas(m_level));
}

bool AreaPage::newRecord()
{
    if (!rows().hasRow())
        return false;
    if (m_level == AreaLevel::Objekt)
        readLevel(AreaLevel::Baukoerper, m_form.app().nObjId);
    else if (m_level != AreaLevel::Raum)
        readLevel(AreaLevel(int(m_level) + 1), rows().key());

    if (!m_form.FormLu::newRecord()) {
        showNode();
        return false;
    }
    m_form.focus("titel");
    return true;
}

Assignments AreaPage::newValues() const
{
    return {{areaParentLink(m_level), m_parentId}};
}

bool AreaPage::save()
{
    if (!m_form.FormLu::save())
        return false;
    if (m_level != AreaLevel::Objekt && rows().hasRow())
        m_tree->newNode(areaNode(m_level, rows().row()), true);
    return true;
}

bool AreaPage::deleteRecord(bool mitMeldung)
{
    if (m_level == AreaLevel::Objekt) {
        m_form.app().msgBox("Löschen in dieser Ebene nicht möglich!");
        return false;
    }
    const QString key = areaNode(m_level, rows().row()).key;
    if (!m_form.FormLu::deleteRecord(mitMeldung))
        return false;
    m_tree->delNode(key);
    showNode();
    return true;
}

void AreaPage::openInventory()
{
    if (!m_form.checkData())
        return;
    const QString key = m_tree->cKey();
    m_form.desk().doForm("bestand");
    // The inventory works on the same cursors and the same tree table.
    if (m_tree->makeTreeTab())
        m_tree->positioniereNode(key) ? showNode() : showObject();
}

} // namespace fondara

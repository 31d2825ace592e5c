// Which list the account management shows, and which rows.

#include "accounts/logic/profiles.h"
#include "accounts/logic/shown_year.h"
#include "accounts/ui/ktoverw.h"
#include "financing/tables/financing_views.h"
#include "framework/forms.h"

namespace fondara {

using namespace db;

namespace {

// Also the number of lists on each page, and so the step from one page to the next in list().
constexpr int levels = 3;

} // namespace

AccountLevel KtoVerw::level() const
{
    // A depth outside the tree's three levels counts as the nearest one, so without a valid node
    // the window works at the root.
    return static_cast<AccountLevel>(std::clamp(m_tree->nEbene(), 1, levels));
}

KtoVerw::List KtoVerw::list() const
{
    // Page and level together give the index: on page 2 at level 2 it is (2 - 1) * 3 + 2 - 1 = 4,
    // which is Profiles. The order of the enum must not change without this formula.
    return static_cast<List>((m_pages->activePage() - 1) * levels + static_cast<int>(level()) - 1);
}

QString KtoVerw::nodeText() const
{
    // The root node carries a longer text in the tree, so its plain title is kept separately.
    return level() == AccountLevel::Root ? m_rootText : m_tree->getTvText(m_tree->cKey());
}

void KtoVerw::fillTree()
{
    std::vector<TreeNode> nodes = accountNodes(app().data(), ShownAccounts::Payable);
    TreeNode& root = nodes.front();
    // Keeps the plain title and gives the node the prefixed one in a single step; the new text is
    // built before the old one is moved out.
    m_rootText = std::exchange(root.text, app().getCaption("auszahlbare") + ' ' + root.text);
    // Copied because the nodes are moved into the tree on the next line.
    const QString rootKey = root.key;
    m_tree->fillTree(std::move(nodes));
    // The request is met; otherwise activate would fill the tree again each time.
    app().lRefTree1 = false;

    // The node clicked last is marked again, but the window works at the root until the next click.
    const bool isThere = m_tree->positioniereNode(app().pcKVKey, false);
    m_tree->positioniereNode(rootKey);
    if (isThere) {
        m_tree->clearSelection();
        m_tree->itemOf(app().pcKVKey)->setSelected(true);
    }
}

void KtoVerw::nodeClicked()
{
    // Remembered outside the window, so that fillTree can mark this node again after a refill.
    app().pcKVKey = m_tree->cKey();
    app().pnFilterID = m_tree->nKeyId();
    showList();
    // A clerk who walks the tree with the arrow keys must be able to go on.
    if (!m_treeHasKeyboard)
        focusList();
}

void KtoVerw::showList()
{
    using enum AccountReport;
    // Same order as List, whose value is the index.
    constexpr std::array reports{Years, GroupYears, Sections, Groups, Profiles, Bookings};
    setReport(reports.at(size_t(list())));

    // The year must be settled before readList, which filters and positions by it.
    ensureYear();
    App& app = this->app();
    if (level() == AccountLevel::Group) {
        app.nFmagId = m_tree->nKeyId();
    } else if (level() == AccountLevel::Profile) {
        // On a profile the group comes from the parent node, so both keys belong together. At the
        // root both keep their former values.
        app.nFmagId = m_tree->nParentId();
        app.nKpId = m_tree->nKeyId();
    }

    // Swaps in the new list and compares it with the former one: the row is kept only when the
    // same list is read again. On the first call m_shown is empty, so the list starts at its
    // default row.
    readList(std::exchange(m_shown, list()) == list());
    gridOf(list()).makeCurrent();
}

void KtoVerw::focusList()
{
    refresh(); // a hidden list cannot take the focus
    focus(gridOf(list()));
}

/// The lists of the years go to the current year; `keepRow` is for those of the second page.
void KtoVerw::readList(bool keepRow)
{
    const int year = app().pnAktJahr;
    switch (list()) {
    case List::Years:
        m_years.requery();
        m_years.locateKey(year);
        break;
    case List::GroupYears:
        readGroupYears();
        // No row here means that the account has no record for the current year. One is then
        // added, and only if that worked is the list read a second time to show it.
        if (!m_groupYears.hasRow() && addShownGroupYear(app().data(), year, app().nFmagId))
            readGroupYears();
        break;
    case List::ProfileYears:
        readProfileYears();
        if (!m_profileYears.hasRow() && addShownProfileYear(app().data(), year, app().nKpId))
            readProfileYears();
        zeigFmaKf();
        break;
    case List::Groups:
        // The reread stands first in the condition so that it runs in either case; the first row
        // is chosen if the old one is gone or the list is new.
        if (!reread(m_groupYears, hhj_fmag.hhj_id == year && hhj_fmag.auszahlbar) || !keepRow)
            m_groupYears.first();
        break;
    case List::Profiles:
        readGroupYears();
        reread(m_profileYears, hhj_fma.hhj_id == year && ve2fma.fmag_id == app().nFmagId);
        // Publishes the profile of the row, since moving to it by code must have the same effect
        // as a clerk's selection.
        if (keepRow ? m_profileYears.hasRow() : m_profileYears.first())
            rowChanged();
        break;
    case List::Bookings:
        // Puts the profile cursor on the account's current year as well, because print takes its
        // account from there even while bookings are shown.
        readProfileYears();
        if (!reread(m_bookings, bpktoprofil.hhj_id == year) || !keepRow)
            m_bookings.last();
        break;
    }
}

void KtoVerw::readGroupYears()
{
    reread(m_groupYears, hhj_fmag.fmag_id == app().nFmagId);
    m_groupYears.locate(hhj_fmag.hhj_id == app().pnAktJahr);
}

void KtoVerw::readProfileYears()
{
    reread(m_profileYears, hhj_fma.kp_id == app().nKpId);
    m_profileYears.locate(hhj_fma.hhj_id == app().pnAktJahr);
}

// Passes the selection on to the application, where forms and other windows look for it. Groups
// and bookings belong to the year already chosen, so their rows change nothing.
void KtoVerw::rowChanged()
{
    switch (list()) {
    case List::Years:
        app().pnAktJahr = m_years[hhj.jahr];
        break;
    case List::GroupYears:
        app().pnAktJahr = m_groupYears[hhj_fmag.hhj_id];
        break;
    case List::ProfileYears:
        app().pnAktJahr = m_profileYears[hhj_fma.hhj_id];
        app().nKpId = m_profileYears[hhj_fma.kp_id];
        zeigFmaKf();
        break;
    case List::Profiles:
        app().nKpId = m_profileYears[hhj_fma.kp_id];
        break;
    default:
        break;
    }
}

void KtoVerw::zeigFmaKf()
{
    // Depends on both the profile and the year, so callers must have set these two before.
    reread(m_managers, managersOf(app().nKpId, app().pnAktJahr));
    m_managers.last();
}

} // namespace fondara

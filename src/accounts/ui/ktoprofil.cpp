// The profiles editor's tree and record commands. Its pages are in ktoprofil_pages.cpp.

#include "accounts/ui/ktoprofil.h"

#include "accounts/logic/profiles.h"
#include "accounts/tables/account.h"
#include "accounts/tables/clerk_views.h"
#include "accounts/tables/year_rows.h"
#include "accounts/ui/account_cursors.h"
#include "financing/tables/financing_views.h"
#include "framework/open_views.h"

namespace fondara {

using namespace db;

namespace {

constexpr int profileReports = 4;

// The same key names the group's node in the tree and its row in kvtree, which deleteGroup()
// relies on.
QString groupKey(int fmagId)
{
    return accountKey(AccountLevel::Group, fmagId);
}

} // namespace

KtoprofilForm::KtoprofilForm(Desk& desk, const Arguments& arguments)
    : EditForm(desk, arguments, "frmktoprofil", "Kontenprofile")
    , m_groups(app().workspace().openUnread(vfmaglib))
    , m_types(app().workspace().openUnread(vfmalib))
    , m_profiles(app().workspace().openUnread(vktoprofil))
    , m_clerks(app().workspace().openUnread(kprechtev))
{
    irepid = profileReports;
    designedSize = {940, 560};
    toleratesNoRow = true; // on the root no group account is current
    setTabelle(m_groups);

    // The tree may not leave a node while unsaved input is undecided. For a new record the
    // question already comes when the tree gets the focus.
    m_tree = &tree("oletree")
                  .sorted(MyTree::Siblings::ByGermanOrder)
                  .onFocus([this] { isNew() && askOnLeaving(); })
                  .mayLeaveNode([this] { return askOnLeaving(); })
                  .onNodeClick([this] { nodeClicked(); });
    // Entering a page sets the table that the record commands work on, and newValues(),
    // storeChanges() and save() tell groups from types by it. A new page therefore needs its own
    // setTabelle(). The pairing page is closed while an edit is pending, and the type page can be
    // left only if checkData() agrees.
    m_pages = &pageFrame("PfKP", {{.name = "Page1",
                                   .caption = "Unterkonten/\\<Zuweisung",
                                   .content = pairingPage(),
                                   .enabledIf = [this] { return iSetState() == EditState::None; },
                                   .onEnter = [this] { setTabelle(m_types); }},
                                  {.name = "Page2",
                                   .caption = "akt. \\<Gruppenkonto",
                                   .content = groupPage(),
                                   .onEnter = [this] { setTabelle(m_groups); }},
                                  {.name = "Page3",
                                   .caption = "akt. \\<Unterkonto",
                                   .content = typePage(),
                                   .onEnter = [this] { setTabelle(m_types); },
                                   .onLeave = [this] { return checkData(); }},
                                  {.name = "Page4",
                                   .caption = "\\<Rechtezuweisung",
                                   .content = rightsPage(),
                                   .onEnter = [this] {
                                       setTabelle(m_clerks);
                                       initKpRechte();
                                   }}});
    // The change of page comes first, because it can be refused, and then nothing is rebuilt.
    // After that the stored nodes are renewed before fillTree() loads them.
    const auto rebuild = [this] {
        if (!m_pages->turnTo(PairingPage))
            return;
        treeTabRefresh();
        fillTree();
    };
    Panel& count = panel("cntAnzahl", HBox{stretch, "Anzahl der gewählten Unterkonten:",
                                           numBox("txtAnzahl", &nAnzFMAe).readOnly()})
                       .visibleIf([this] { return m_pages->activePage() <= GroupPage; });
    VBox{
        weighted(1, Splitter{Qt::Horizontal, {weighted(1, *m_tree), weighted(2, *m_pages)}}),
        HBox{button("cmdAktualisieren", "Kontenprofile aktualisieren", rebuild)
                 .withIcon("view-refresh"),
             stretch, count},
    }
        .attachTo(this);

    // Moves of the types or clerks are reported here too, but only a change of group account may
    // move the tree and reload the group's data.
    m_toolbarMoves = moved().subscribe([this](const Cursor& cursor) {
        if (&cursor != &m_groups)
            return;
        m_tree->positioniereNode(groupKey(m_groups.key()));
        zeigGkProfil(m_groups.key());
    });
}

bool KtoprofilForm::init()
{
    // The cursor is shared and may still carry a filter, under which positioniereUk() would miss
    // profiles.
    m_profiles.setFilter({});
    OpenViews views(app());
    views.reread({&m_profiles, &m_types, &m_groups, &m_clerks});
    if (!views.report())
        return false;
    // Has to precede fillTree(), which places the tree and the cursor on the group in nFmagId.
    if (nStatus == fromPlan)
        app().nFmagId = app().workspace().open(ve2fma)[ve2fma.fmag_id];
    fillTree();
    return true;
}

// nFmagId is set on every activation, as another form may have changed it in the meantime. Only at
// the start does the focus move: from a plan to the type of the plan's profile, otherwise to the
// tree.
void KtoprofilForm::activate()
{
    EditForm::activate();
    app().nFmagId = m_groups.key();
    if (lFormStart() && nStatus == fromPlan) {
        positioniereUk(app().workspace().open(ve2fma)[hhj_fma.kp_id]);
        focusTypes();
    } else if (lFormStart()) {
        focus(*m_tree);
    }
}

bool KtoprofilForm::queryUnload()
{
    // The question comes first, so that the tree gets what the answer stores or discards.
    if (!EditForm::queryUnload())
        return false;
    if (lKpUpdate)
        treeTabRefresh();
    return true;
}

void KtoprofilForm::unload()
{
    if (m_hasChangedAccounts)
        rereadAccountLists(app());
}

void KtoprofilForm::refresh()
{
    readGkProfil();
    EditForm::refresh();
}

// The flags have different lives. treeTabRefresh() clears lKpUpdate once the stored tree is
// renewed, while m_hasChangedAccounts stays set, so that unload() still rereads the account lists.
void KtoprofilForm::noteChange()
{
    lKpUpdate = m_hasChangedAccounts = app().lRefTree1 = true;
}

// accountNodes() has to return at least the root, which comes first and gets its own text here.
// The position is then restored in stages: the group in nFmagId, else the first group, and the
// root if that group has no node.
void KtoprofilForm::fillTree()
{
    std::vector<TreeNode> nodes = accountNodes(app().data(), ShownAccounts::All);
    nodes.front().text = app().getCaption("Kontenprofile");
    m_tree->fillTree(std::move(nodes));

    if (!m_groups.locateKey(app().nFmagId))
        m_groups.first();
    if (!m_tree->positioniereNode(groupKey(m_groups.key())))
        m_tree->positioniereNode(accountKey(AccountLevel::Root));
    app().nFmagId = m_groups.key();
    readGkProfil();
}

// nFmagId is taken from the cursor and not from the parameter, so it tells which group was really
// found. The rights are reloaded only while their page is open, since entering it loads them
// anyway.
void KtoprofilForm::zeigGkProfil(int fmagId)
{
    for (Cursor* cursor : {&m_groups, &m_types, &m_profiles})
        cursor->requeryInPlace();
    m_groups.locateKey(fmagId);
    app().nFmagId = m_groups.key();
    readGkProfil();
    if (m_pages->activePage() == RightsPage)
        initKpRechte();
}

// Goes from the profile to its type: if profile 12 has fma_id 5, m_types moves to key 5. An
// unknown profile leaves m_types where it is.
void KtoprofilForm::positioniereUk(int kpId)
{
    if (const Row* profile = m_profiles.findKey(kpId))
        m_types.locateKey((*profile)[ktoprofil.fma_id]);
}

/// 0 on the root.
int KtoprofilForm::groupOfNode() const
{
    // Profile node 12 below group 3 gives 3, the same as the node of group 3 itself.
    return isOn(AccountLevel::Profile) ? m_tree->nParentId() : m_tree->nKeyId();
}

void KtoprofilForm::nodeClicked()
{
    // A click on the current node has not asked yet, and may lead to another type.
    if (!askOnLeaving())
        return;
    // The group is loaded first, because this rereads m_types, and the type is chosen afterwards.
    // A profile node leads to its own type, any other node to the first marked type or, without
    // one, to the first of all.
    zeigGkProfil(groupOfNode());
    if (isOn(AccountLevel::Profile))
        positioniereUk(m_tree->nKeyId());
    else if (!m_types.locate(vfmalib.marker))
        m_types.first();

    // The arrow keys could not walk through the tree if each step took the focus away.
    if (QGuiApplication::mouseButtons() && m_pages->activePage() == PairingPage)
        focusTypes();
}

void KtoprofilForm::focusTypes()
{
    m_typeGrid->makeCurrent();
    m_typeGrid->focusColumn("Auswahl");
}

// The qualified call reaches the free function, which this method's name would otherwise hide.
// lKpUpdate is cleared after noteChange(), which has just set it, so that queryUnload() does not
// rebuild the tree a second time.
void KtoprofilForm::treeTabRefresh()
{
    fondara::treeTabRefresh(app().data());
    noteChange();
    lKpUpdate = false;
    zeigGkProfil(m_groups.key());
    app().notice("Aktualisierung der Kontenprofile ist beendet!");
}

Assignments KtoprofilForm::newValues()
{
    if (tabelle() == &m_groups)
        return {{fmag.titel, app().getCaption("- neue FMAG -")}};
    return {{fmae.titel, app().getCaption("- neue FMA -")}};
}

// The pairing page explains the refusal, and the rights page refuses silently. The field for the
// focus is named before the inherited method starts the new record.
bool KtoprofilForm::newRecord()
{
    const int page = m_pages->activePage();
    if (page == PairingPage)
        app().msgBox("Bitte vorher die entsprechende Seite anwählen!");
    if (page != GroupPage && page != TypePage)
        return false;
    focusSetzenAuf = page == GroupPage ? "txtGkTitel" : "txtUkTitel";
    return EditForm::newRecord();
}

// The key is taken before storing, so that the steps afterwards name the stored row wherever the
// cursor stands by then. If storing fails, none of them runs. A type only gets its nodes retitled,
// while a group gets its nodes written and, if new, its year rows before that. isNew() must
// therefore still hold after the inherited call.
Outcome KtoprofilForm::storeChanges(Cursor::Overwrite overwrite)
{
    const bool isGroup = tabelle() == &m_groups;
    const int key = tabelle()->key();
    if (Outcome stored = EditForm::storeChanges(overwrite); !stored)
        return stored;

    if (!isGroup) {
        retitleTypeNodes(app().data(), key);
        return {};
    }
    if (isNew())
        addGroupYears(app().data(), fmag.lfdnr == key);
    writeGroupNodes(app().data(), key);
    return {};
}

bool KtoprofilForm::save()
{
    // Has to be determined before the inherited save, which ends the edit state. Pending input is
    // committed first, or a change in the field with the focus would not count.
    const bool hasChanges = commitInput() && iSetState() != EditState::None;
    if (!EditForm::save())
        return false;
    if (!hasChanges)
        return true;

    noteChange();
    const bool isGroup = tabelle() == &m_groups;
    // Only the nodes change, so that what the clerk has opened in the tree stays open.
    for (const TreeNode& node : accountNodes(app().data(), ShownAccounts::All)) {
        if (levelOfKey(node.key) > static_cast<int>(AccountLevel::Root))
            m_tree->newNode(node, false);
    }
    // The tree moves only if its node belongs to another group, as after a new one is entered. A
    // profile node of the same group stays selected.
    if (isGroup && groupOfNode() != m_groups.key())
        m_tree->positioniereNode(groupKey(m_groups.key()));
    zeigGkProfil(m_groups.key());
    refresh();
    return true;
}

// For a group account deleteGk() has to succeed first; if it fails, its error is passed on and the
// row stays.
Outcome KtoprofilForm::eraseRow(Cursor& cursor, int key)
{
    if (&cursor == &m_groups) {
        if (Outcome deleted = deleteGk(app().data(), key); !deleted)
            return deleted;
    }
    return EditForm::eraseRow(cursor, key);
}

// Deleting a new record means discarding it. After a discarded group, the group of the tree's node
// is shown again. For stored records the page decides, and the pairing and rights pages delete
// nothing.
bool KtoprofilForm::deleteRecord(bool mitMeldung)
{
    if (isNew()) {
        if (!EditForm::deleteRecord(mitMeldung))
            return false;
        if (tabelle() == &m_groups)
            zeigGkProfil(groupOfNode());
        return true;
    }
    switch (m_pages->activePage()) {
    case GroupPage:
        return deleteGroup();
    case TypePage:
        return EditForm::deleteRecord(mitMeldung);
    case PairingPage:
        if (isOn(AccountLevel::Root))
            app().msgBox("Zum Löschen eines KP muss GK selektiert sein!");
    }
    return false;
}

// The clerk is asked only once loeschFreigabeGk() has released the group, and the inherited
// deletion gets false so that it does not ask again.
bool KtoprofilForm::deleteGroup()
{
    if (!m_groups.hasRow())
        return EditForm::deleteRecord();
    const QString key = groupKey(m_groups.key());
    if (!app().report(loeschFreigabeGk(app().data(), m_groups.key()))
        || !app().ask("Wollen Sie das Gruppenkonto löschen?", app().getCaption("Löschabfrage")))
        return false;
    // Such as the one that another workstation is just entering.
    if (!app().data().any(kvtree, kvtree.key == key)) {
        app().notice("Bitte vorher die Kontenprofile aktualisieren!");
        return false;
    }
    if (!EditForm::deleteRecord(false))
        return false;

    // The tree is filled anew here, because updating single nodes as save() does would leave the
    // deleted group in it. zeigGkProfil() comes first and sets nFmagId to the group now current,
    // on which fillTree() then places the tree.
    noteChange();
    zeigGkProfil(m_groups.key());
    fillTree();
    return true;
}

} // namespace fondara

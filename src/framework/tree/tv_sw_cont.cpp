/*
 * Shows the keywords as a tree, ticked for the current image in one mode and edited through a text
 * box in the other. fillTree loads the nodes and the list of keyword keys, from which showChoice
 * derives the icons and the application's text of chosen keywords. A click passes through
 * nodeClicked and toggle to give, which writes to the store and shows the choice again. In
 * maintenance, m_state tells saveEntry whether to add or to retitle, and follow carries a
 * retitling or deletion into the cursors and texts held in memory.
 */
#include "framework/tree/tv_sw_cont.h"

#include "archive/tables/archive.h"
#include "archive/tables/keywords.h"
#include "framework/forms.h"
#include "projects/tables/filter_sets.h"
#include "shell/logic/keywords.h"

#include <QKeyEvent>

namespace fondara {

const db::Swlist db::swlist;

namespace {

// Level 0 and the groups below it get books. From keywordLevel on, nodes start unchecked until
// showChoice sets their tick.
QString iconOfLevel(int level)
{
    return level == 0 ? "books" : level < keywordLevel ? "bookclosed" : "unchecked";
}

} // namespace

TvSwCont::TvSwCont(const QString& name, Cursor& images)
    : ControlOf(name)
    , swtree(tree("swtree"))
    , m_images(images)
{
    swtree.sorted(MyTree::Siblings::ByGermanOrder)
        .mayLeaveNode([this] { return mayLeaveNode(); })
        .onNodeClick([this] { nodeClicked(); });
    // Both filters are needed, because key presses reach the tree itself while mouse presses reach
    // its viewport.
    swtree.installEventFilter(this);
    swtree.viewport()->installEventFilter(this);
    const Item choosing = VBox{
        HBox{"ausgewählte Stichwörter", stretch,
             button("Cbbase1", {}, [this] { clearChoice(); })
                 .withIcon("edit-clear-all")
                 .tip("Auswahllisten leermachen")},
        memoBox("EbSWListe", [this] { return app().cSwString; }),
    };
    const Item maintaining = VBox{
        "Eintrag aus Stichwortliste:",
        textBox("tb_swtext", &m_text).limitedTo(db::imgsw.text.width()).onChange([this] {
            m_state = m_state == EditState::None ? EditState::Changed : m_state;
        }),
        HBox{button("cbNew", "Neuanlage", [this] { newEntry(); }),
             button("cbSave", "Speichern", [this] { saveEntry(); }),
             button("cbDelete", "Löschen", [this] { deleteEntry(); }),
             button("cbCancel", "Abbruch", [this] { cancelEntry(); }), stretch},
    };
    VBox{
        HBox{"Modus:",
             weighted(1, optionGroup("Frmog1", &m_mode,
                                     {"Stichwortauswahl", "Pflege Stichwortverzeichnis"}))},
        weighted(1, swtree),
        panel("choosing", choosing).visibleIf([this] { return m_mode == Mode::Choosing; }),
        panel("maintaining", maintaining).visibleIf([this] { return m_mode != Mode::Choosing; }),
    }
        .fill(this);
}

TreeNode TvSwCont::current() const
{
    return {swtree.cParent(), swtree.cKey(), swtree.getTvText(swtree.cKey())};
}

void TvSwCont::fillTree()
{
    std::vector<TreeNode> nodes = readKeywords(app().data());
    m_keywords.clear();
    for (TreeNode& node : nodes) {
        node.icon = iconOfLevel(levelOfKey(node.key));
        if (levelOfKey(node.key) >= keywordLevel)
            m_keywords.append(node.key);
    }
    swtree.fillTree(std::move(nodes));
    for (const QString& key : m_keywords)
        swtree.positioniereNode(key); // opens every group
    // The loop leaves the last keyword current, so the tree goes back to the first child of "0".
    // The text box is filled only after that, from the node that is then current.
    swtree.positioniereNode(swtree.childKeys("0").value(0));
    m_text = current().text;
    m_state = EditState::None;
    showChoice();
}

void TvSwCont::showChoice()
{
    // Empties the application's text and rebuilds it through the reference, so nothing of the
    // previous image remains.
    QString& chosen = app().cSwString = {};
    for (const QString& key : m_keywords) {
        swtree.setNodeIcon(key, seekSw(key) ? "checked" : "unchecked");
        // Keywords with the same title are listed once. The brackets keep the test exact: "<Tor>"
        // is not found in "<Torbogen>", whereas a bare "Tor" would be.
        if (const QString text = bracketed(swtree.getTvText(key));
            seekSw(key) && !chosen.contains(text))
            chosen += text;
    }
}

bool TvSwCont::seekSw(const QString& key) const
{
    // An empty key is ruled out first, since a search for an empty string succeeds in any text.
    return !key.isEmpty() && m_images[db::images.sw].contains(key);
}

void TvSwCont::setSw(const QString& key, bool isSet)
{
    give({m_images.key()}, {.key = key}, isSet);
}

void TvSwCont::give(const std::vector<int>& images, const TreeNode& keyword, bool isSet)
{
    setKeyword(app().data(), images, keyword, isSet);
    // The rows must be refreshed before showChoice, which reads the ticks through seekSw from the
    // cursor and not from the store.
    m_images.refreshRows(images);
    showChoice();
}

bool TvSwCont::mayLeaveNode()
{
    // On a form that is no DbfSteuer the cast gives null, and leaving is then allowed without a
    // message.
    const auto* controller = dynamic_cast<DbfSteuer*>(&form());
    if (controller && controller->isNew())
        app().msgBox("Achtung, Ihre Neuanlage ist noch nicht abgeschlossen!");
    return !controller || !controller->isNew();
}

void TvSwCont::nodeClicked()
{
    // The arrow keys pass over keywords on their way; only a click or the space bar means one.
    if (m_mode == Mode::Choosing && swtree.nEbene() == keywordLevel && !m_cameByKey
        && Control::isUsable() && mayLeaveNode())
        toggle(current());
    // Runs in both modes and also after a toggle: it drops a pending entry without a message and
    // loads the text of the node now current.
    cancelEntry();
}

void TvSwCont::toggle(const TreeNode& keyword)
{
    const bool wasChosen = seekSw(keyword.key);
    // With lEinzel the click just flips the keyword at the current image. Without it, a click on a
    // chosen keyword asks first: yes sets it at all selected images, no takes it from the current
    // one.
    if (lEinzel || !wasChosen
        || !app().ask("Dieses Stichwort bei allen selektierten Bildern setzen?",
                      app().getCaption("Selektion")))
        return give({m_images.key()}, keyword, !wasChosen);
    std::vector<int> all;
    std::ranges::transform(m_images.rows(), std::back_inserter(all), &Row::key);
    give(selectedImages ? selectedImages() : all, keyword, true);
}

bool TvSwCont::eventFilter(QObject*, QEvent* event)
{
    // Other events leave the flag alone, so it still holds the latest press when the tree reports
    // the change of node.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)
        m_cameByKey = event->type() == QEvent::KeyPress;
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Space)
        return false;
    // The space bar counts as a deliberate choice, so the flag just set is taken back before
    // nodeClicked tests it. Returning true keeps the key from the tree.
    m_cameByKey = false;
    form().command([this] { nodeClicked(); });
    return true;
}

void TvSwCont::clearChoice(bool mitMeldung)
{
    if (mitMeldung && !app().ask("Möchten Sie die Stichwortliste leeren?", "Achtung!"))
        return;
    app().data().update(db::images, m_images.key(),
                        {{db::images.sw, ""}, {db::images.swliste, ""}});
    // fillTree takes the ticks from the cursor, so the emptied row has to be read again first.
    m_images.refreshRow(m_images.key());
    fillTree();
}

bool TvSwCont::newEntry()
{
    if (m_state == EditState::Appended) {
        app().msgBox("Aktuelle Neuanlage bitte vorher abschließen!");
    } else if (m_state == EditState::Changed) {
        // A pending entry must be saved or cancelled before another begins. On a keyword itself a
        // new entry is still allowed; saveEntry then makes it a sibling.
        app().msgBox("Aktuelle Änderung bitte vorher abschließen!");
    } else if (swtree.nEbene() > keywordLevel) {
        app().msgBox("Neuanlagen sind auf dieser Ebene nicht mehr möglich!");
    } else {
        m_state = EditState::Appended;
        m_text.clear();
        form().focus("tb_swtext");
        return true;
    }
    return false;
}

void TvSwCont::saveEntry()
{
    m_text = m_text.trimmed();
    // An empty text does not end the saving: after the message the placeholder is stored as the
    // title.
    if (m_text.isEmpty()) {
        app().msgBox("Das Stichwort darf nicht leer sein!");
        m_text = "SW??";
    }
    // Read before the tree changes, because follow needs the old text to find what it must
    // replace.
    const TreeNode node = current();
    const bool isKeyword = swtree.nEbene() >= keywordLevel;
    if (m_state == EditState::Appended) {
        // With a group current, the new node goes below it; with a keyword current, it goes below
        // that keyword's parent.
        TreeNode added = addKeyword(app().data(), isKeyword ? node.parent : node.key, m_text);
        added.icon = iconOfLevel(levelOfKey(added.key));
        if (levelOfKey(added.key) >= keywordLevel)
            m_keywords.append(added.key);
        swtree.newNode(added, true);
    } else if (m_state == EditState::Changed) {
        if (isKeyword && imagesWithKeyword(app().data(), node.key).size() > 1)
            app().waitWindow("Anpassung der Stichwortänderung. Weiter mit bel. Taste...");
        retitleKeyword(app().data(), node, m_text);
        swtree.refreshNodeText(node.parent, node.key, m_text);
        // Groups need no follow-up here, as the bracketed texts are built from keywords alone.
        if (isKeyword)
            follow(node, bracketed(m_text));
    }
    m_state = EditState::None;
}

bool TvSwCont::confirmDeletion(bool mitMeldung)
{
    // With at most one image linked, one question is enough, and mitMeldung can suppress it. With
    // two or more, both questions are asked whatever mitMeldung says.
    if (imagesWithKeyword(app().data(), swtree.cKey()).size() <= 1)
        return !mitMeldung || app().ask("Möchten Sie diesen Datensatz Löschen?", "Achtung!");
    const QString title = app().getCaption("Stichwort und Verknüpfungen löschen");
    return app().ask("Zu diesem Stichwort bestehen Verknüpfungen! Soll das Stichwort und die "
                     "Verknüpfungen gelöscht werden?",
                     title)
           && app().ask("Achtung, wollen Sie wirklich das Stichwort und alle bestehenden "
                        "Verknüpfungen löschen?",
                        title);
}

bool TvSwCont::deleteEntry(bool mitMeldung)
{
    // Kept from the start, because after delNode another node is current while follow still needs
    // the key and text of the deleted one.
    const TreeNode node = current();
    if (swtree.nEbene() > 0)
        cancelEntry(mitMeldung);
    // The order matters: permission, then confirmation, then deletion in the store. The tree and
    // the lists are touched only when all three succeed.
    if (!app().report(mayDeleteKeyword(app().data(), node.key)) || !confirmDeletion(mitMeldung)
        || !app().report(deleteKeyword(app().data(), node)))
        return false;
    m_keywords.removeOne(node.key);
    swtree.delNode(node.key);
    m_text = current().text;
    app().cIdString.remove(node.key);
    follow(node, {});
    return true;
}

void TvSwCont::cancelEntry(bool mitMeldung)
{
    // The message depends on the state, so it must come before the reset.
    if (mitMeldung && m_state != EditState::None)
        app().msgBox(m_state == EditState::Appended ? "Ihre Neuanlage wurde verworfen!"
                                                    : "Ihre Änderung wurde verworfen!");
    m_state = EditState::None;
    m_text = current().text;
}

/// Brings what this workstation holds in memory in line with a keyword's new bracketed text, which
/// is empty when the keyword is gone.
void TvSwCont::follow(const TreeNode& before, const QString& text)
{
    m_images.requeryInPlace();
    if (Cursor* filters = app().workspace().find(db::sysfilterv))
        filters->requeryInPlace();
    if (Cursor* list = app().workspace().find(db::swlist)) {
        // Runs from the end because removing a row shifts those after it: when row 2 goes, rows 1
        // and 0 keep their positions.
        for (int position = list->count() - 1; position >= 0; --position) {
            if (list->rowAt(position)[db::swlist.swid] == before.key && list->moveTo(position))
                text.isEmpty() ? list->remove() : list->set(db::swlist.swname, text);
        }
    }
    app().cSwString.replace(bracketed(before.text), text);
    // The form's own list is optional and null by default, unlike the application's text above.
    if (cSwString)
        cSwString->replace(bracketed(before.text), text);
}

} // namespace fondara

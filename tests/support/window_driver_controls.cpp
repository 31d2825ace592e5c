// How the WindowDriver finds, works and reads controls.

#include "framework/forms.h"
#include "support/window_driver.h"

#include <QTest>

namespace fondara {

namespace {

// Never returns, so functions with a result may end with it.
[[noreturn]] void fail(const QString& why)
{
    throw ImpossibleStep(why.toStdString());
}

// Reduces a caption to what is read on the screen: "&Speichern\tCtrl+S" becomes "Speichern", and
// "A && B" becomes "A & B". What follows the tab is the shortcut.
QString plain(QString caption)
{
    return caption.replace(QRegularExpression("&(.)"), "\\1").section('\t', 0, 0);
}

QWidget& focused()
{
    if (!QApplication::focusWidget())
        fail("No control has the focus.");
    return *QApplication::focusWidget();
}

/// Several controls of one name may be on different pages; the one that shows is meant.
QWidget* findIn(const QWidget& parent, const QString& name)
{
    const QList<QWidget*> named = parent.findChildren<QWidget*>(name);
    const auto shown = std::ranges::find_if(named, &QWidget::isVisible);
    // When none shows, the first hidden one is returned, so that the caller can say "not visible"
    // instead of "no control". Null means that the name does not occur.
    return shown == named.end() ? named.value(0) : *shown;
}

/// Where a click hits a control: a check box reacts only on its mark and its text.
QPoint hotSpot(const QWidget& widget)
{
    // A check box 200 pixels wide and 20 high is clicked at (7, 10). Its centre, near x = 100, may
    // lie beyond a short text, where the click would do nothing.
    const bool hasMark =
        qobject_cast<const QCheckBox*>(&widget) || qobject_cast<const QRadioButton*>(&widget);
    return hasMark ? QPoint(7, widget.height() / 2) : widget.rect().center();
}

// A key wins over a text. Otherwise the tree is searched depth first from "0", the code above the
// top nodes, and the first node with that text counts. The result is empty when there is none.
QString keyOfNode(const MyTree& tree, const QString& node, const QString& below = "0")
{
    if (tree.hasNode(node))
        return node;
    for (const QString& key : tree.childKeys(below)) {
        if (tree.getTvText(key) == node)
            return key;
        if (const QString found = keyOfNode(tree, node, key); !found.isEmpty())
            return found;
    }
    return {};
}

} // namespace

QWidget& WindowDriver::widget(const QString& name) const
{
    const std::vector<BaseForm*> forms = desk().forms();
    // Goes through the forms from the last to the first. A hidden control on a form still counts
    // as found, but on the main window only a visible one does.
    for (auto form = forms.rbegin(); form != forms.rend(); ++form) {
        if (QWidget* found = findIn(**form, name))
            return *found;
    }
    if (QWidget* found = findIn(desk(), name); found && found->isVisible())
        return *found;
    fail("There is no control " + name + "; the active form is " + formName());
}

// For steps that work a control. A read-only box passes here, because it can still be clicked;
// `fill` refuses it on its own.
QWidget& WindowDriver::usable(const QString& name) const
{
    QWidget& found = widget(name);
    if (!found.isVisible() || !found.isEnabled())
        fail(name + " is " + (found.isVisible() ? "disabled" : "not visible")
             + "; the active form is " + formName());
    return found;
}

void WindowDriver::clickAt(QWidget& target, QPoint at, Click how)
{
    const Qt::MouseButton button = how == Click::Right ? Qt::RightButton : Qt::LeftButton;
    // Each event is a job of its own, so a box that the press brings up is answered before the
    // release. The press may also close the form, so before each event the widget is checked
    // through a pointer that becomes null with it.
    const auto send = [&, widget = QPointer(&target)](QEvent::Type type) {
        if (!isRunning() || !widget || !widget->isVisible())
            return;
        // Everything is copied and the events are built inside the job, because a click that opens
        // a modal form is still being handled when `act` returns.
        act([=] {
            const QPoint global = widget->mapToGlobal(at);
            QContextMenuEvent menu(QContextMenuEvent::Mouse, at, global);
            // For a context menu this mouse event is only a filler that is not sent. On a release
            // the button is named as the cause but no longer counts as held.
            QMouseEvent mouse(type == QEvent::ContextMenu ? QEvent::MouseMove : type, at, global,
                              button, type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                              {});
            QEvent& event = type == QEvent::ContextMenu ? static_cast<QEvent&>(menu) : mouse;
            QSpontaneKeyEvent::setSpontaneous(&event); // only then does a click move the focus
            qApp->notify(widget, &event);
        });
    };
    // One step around all the events, so that a box announced for the click may come up at any of
    // them. A double click sends four: press, release, double click, release.
    step([&] {
        send(QEvent::MouseButtonPress);
        send(QEvent::MouseButtonRelease);
        if (how == Click::Right)
            send(QEvent::ContextMenu);
        if (how == Click::Double) {
            send(QEvent::MouseButtonDblClick);
            send(QEvent::MouseButtonRelease);
        }
    });
}

/// As the mouse does, to the innermost part of the control at that spot: the text of a spin box,
/// the page of a page frame, the viewport of a list.
void WindowDriver::clickOn(const QString& control, Click how)
{
    QWidget& target = usable(control);
    const QPoint at = hotSpot(target);
    QWidget* part = target.childAt(at);
    // Without a visible part at that spot, the control itself is clicked. The spot is converted
    // because a mouse event carries the pixels of its receiver.
    part = part && part->isVisible() ? part : &target;
    clickAt(*part, part->mapFrom(&target, at), how);
}

void WindowDriver::click(const QString& control)
{
    clickOn(control, Click::Single);
}

void WindowDriver::doubleClick(const QString& control)
{
    clickOn(control, Click::Double);
}

void WindowDriver::rightClick(const QString& control)
{
    clickOn(control, Click::Right);
}

void WindowDriver::clickAt(const QString& control, QPoint at)
{
    clickAt(usable(control), at, Click::Single);
}

void WindowDriver::drag(const QString& control, QPoint from, QPoint to)
{
    QWidget& target = usable(control);
    const auto send = [&, widget = QPointer(&target)](QEvent::Type type, QPoint at) {
        if (!isRunning() || !widget || !widget->isVisible())
            return;
        act([=] {
            const Qt::MouseButtons held =
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            // A move has no button as its cause but reports the left one as held, by which a
            // widget tells dragging from mere passing over.
            QMouseEvent mouse(type, at, widget->mapToGlobal(at),
                              type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, {});
            QSpontaneKeyEvent::setSpontaneous(&mouse);
            qApp->notify(widget, &mouse);
        });
    };
    step([&] {
        // From (10, 10) to (30, 50) the mouse passes (20, 30). All events belong to one step, so
        // boxes that were announced may wait until the button is let go.
        send(QEvent::MouseButtonPress, from);
        // On the way, as a hand moves, so that what follows the mouse sees it move.
        send(QEvent::MouseMove, (from + to) / 2);
        send(QEvent::MouseMove, to);
        send(QEvent::MouseButtonRelease, to);
    });
}

void WindowDriver::toolbar(const QString& name)
{
    QAction& action = desk().commands()[name];
    for (const QToolBar* bar : desk().findChildren<QToolBar*>()) {
        // The same action may be on several toolbars; the first visible one with a button for it
        // decides, even if that button is disabled.
        if (QWidget* button = bar->widgetForAction(&action); button && bar->isVisible()) {
            if (!button->isEnabled())
                fail(name + " is disabled; the active form is " + formName());
            return clickAt(*button, button->rect().center(), Click::Single);
        }
    }
    fail("No toolbar shows " + name);
}

// Follows the prompts from the menu bar downwards and returns the last entry reached. The path
// needs at least one prompt.
QAction& WindowDriver::menuAction(const QStringList& path) const
{
    QList<QAction*> entries = desk().menuBar()->actions();
    QAction* found = nullptr;
    for (const QString& prompt : path) {
        const auto entry =
            std::ranges::find(entries, prompt, [](QAction* a) { return plain(a->text()); });
        if (entry == entries.end())
            fail("The menu has no entry " + prompt);
        found = *entry;
        // Opening a menu by hand emits this signal, on which a program may fill it or enable its
        // entries. It has to come before the state and the entries are read.
        if (found->menu())
            Q_EMIT found->menu()->aboutToShow();
        // Nothing below a disabled entry can be reached, so that entry stands for the whole path:
        // with "Öffnen" disabled, the path "Datei", "Öffnen", "Kontenverwaltung" ends at "Öffnen"
        // and counts as disabled.
        if (!found->isEnabled())
            break;
        entries = found->menu() ? found->menu()->actions() : QList<QAction*>();
    }
    return *found;
}

bool WindowDriver::isMenuEnabled(const QStringList& path) const
{
    return menuAction(path).isEnabled();
}

void WindowDriver::menu(const QStringList& path)
{
    if (!isMenuEnabled(path))
        fail(path.join(" > ") + " is disabled");
    act([action = &menuAction(path)] { action->trigger(); });
}

void WindowDriver::press(const QString& key)
{
    // Only the first combination of a sequence is used.
    const QKeyCombination combination = QKeySequence(key)[0];
    if (combination.key() == Qt::Key_unknown)
        fail("There is no key " + key);
    act([this, combination] {
        // An open popup gets the key before the control with the focus, as with a real keyboard.
        // With neither, the main window receives it.
        QWidget* target = QApplication::activePopupWidget();
        target = target ? target : QApplication::focusWidget();
        // A plain space has to carry its character to be entered as text; the other keys are sent
        // without one. Text goes through `type`.
        const bool types = combination.key() == Qt::Key_Space && !combination.keyboardModifiers();
        QTest::sendKeyEvent(QTest::Click, target ? target : &desk(), combination.key(),
                            types ? " " : "", combination.keyboardModifiers());
    });
}

void WindowDriver::type(const QString& text)
{
    act([text] {
        // Whole code points are taken, so a character outside the basic plane is one key press. An
        // "a" is sent as the key A with the text "a", and a line break as Return. The focus is
        // looked up for each letter, since a key may move it on.
        for (const char32_t letter : text.toUcs4()) {
            const auto key = letter == '\n' ? Qt::Key_Return : Qt::Key(QChar::toUpper(letter));
            QTest::sendKeyEvent(QTest::Click, &focused(), key,
                                letter == '\n' ? "\r" : QString::fromUcs4(&letter, 1), {});
        }
    });
}

void WindowDriver::fill(const QString& control, const QString& text)
{
    QWidget& box = usable(control);
    if (!isEnabled(control))
        fail(control + " is read-only");
    step([&] {
        act([&box] { box.setFocus(Qt::MouseFocusReason); });
        // Leaving the previous control may bring up a box or be refused. Without this check the
        // text would be typed into whichever control kept the focus.
        if (!box.hasFocus())
            fail(control + " did not get the focus; " + focusName() + " has it");
        press("Ctrl+A");
        // Typing replaces what Ctrl+A has selected; with an empty text there is no key to do that,
        // so the selection is deleted.
        text.isEmpty() ? press("Del") : type(text);
    });
}

void WindowDriver::pick(QWidget& list, const QString& text)
{
    // Throws `std::bad_cast` when the control is not a drop-down list, as can happen with a cell's
    // editor.
    auto& combo = dynamic_cast<QComboBox&>(list);
    step([&] {
        act([&combo] { combo.setFocus(Qt::MouseFocusReason); });
        // Sought after the focus has moved, so that entries filled in on entering the list are
        // found. The whole text must match, including its case.
        const int index = combo.findText(text);
        if (index < 0)
            fail(combo.objectName() + " does not offer " + text);
        act([&combo, index] {
            combo.showPopup();
            combo.view()->setCurrentIndex(combo.model()->index(index, 0));
        });
        // Return in the opened list confirms the entry as a user does. Setting the index alone
        // would not count as the user's choice.
        act([&combo] { QTest::keyClick(combo.view(), Qt::Key_Return); });
    });
}

void WindowDriver::choose(const QString& control, const QString& text)
{
    QWidget& target = usable(control);
    if (qobject_cast<QComboBox*>(&target))
        return pick(target, text);
    for (QRadioButton* option : target.findChildren<QRadioButton*>()) {
        // A disabled option is passed over and so is reported as not offered.
        if (plain(option->text()) == text && option->isEnabled())
            return clickAt(*option, hotSpot(*option), Click::Single);
    }
    fail(control + " does not offer " + text);
}

void WindowDriver::turnTo(const QString& page)
{
    for (const QTabWidget* pages : form().findChildren<QTabWidget*>()) {
        // Page frames that are hidden, such as one on a page behind, are passed over by the loop's
        // condition.
        for (int index = 0; pages->isVisible() && index < pages->count(); ++index) {
            if (pages->widget(index)->objectName() != page && plain(pages->tabText(index)) != page)
                continue;
            if (!pages->isTabEnabled(index))
                fail("The page " + page + " is disabled");
            return act([pages, index] { pages->tabBar()->setCurrentIndex(index); });
        }
    }
    fail(formName() + " has no page " + page);
}

QModelIndex WindowDriver::cellIndex(const QString& name, int row, const QString& column) const
{
    const Grid& grid = control<Grid>(name);
    int number = column.isEmpty() ? 0 : grid.findColumn(column);
    // Without a column, the first visible one is meant: with columns 0 and 1 hidden, that is 2.
    while (column.isEmpty() && grid.isColumnHidden(number))
        ++number;
    const QModelIndex index = grid.model()->index(row, number);
    // A row past the end or an unknown column gives an invalid index, and a hidden column cannot
    // be seen by a clerk; all of them fail alike.
    if (!index.isValid() || grid.isColumnHidden(number))
        fail(QString("%1 has no cell in row %2 of column %3").arg(name).arg(row).arg(column));
    return index;
}

void WindowDriver::clickCell(const QString& name, int row, const QString& column, Click how)
{
    auto& grid = dynamic_cast<Grid&>(usable(name));
    const QModelIndex index = cellIndex(name, row, column);
    // Scrolling comes first, because the cell's rectangle depends on the scroll position. It is
    // measured in the viewport, which therefore gets the click.
    grid.scrollTo(index);
    clickAt(*grid.viewport(), grid.visualRect(index).center(), how);
}

void WindowDriver::clickCell(const QString& grid, int row, const QString& column)
{
    clickCell(grid, row, column, Click::Single);
}

void WindowDriver::doubleClickCell(const QString& grid, int row, const QString& column)
{
    clickCell(grid, row, column, Click::Double);
}

void WindowDriver::rightClickCell(const QString& grid, int row, const QString& column)
{
    clickCell(grid, row, column, Click::Right);
}

void WindowDriver::clickHeading(const QString& name, const QString& column, Click how)
{
    const auto& grid = dynamic_cast<Grid&>(usable(name));
    const QHeaderView& headings = *grid.horizontalHeader();
    const int number = grid.findColumn(column);
    if (number < 0)
        fail(name + " has no column " + column);
    // A column that starts at 120 and is 80 wide is clicked at 160, away from its edges, where a
    // drag would change the width.
    const int middle = headings.sectionViewportPosition(number) + headings.sectionSize(number) / 2;
    clickAt(*headings.viewport(), {middle, headings.height() / 2}, how);
}

void WindowDriver::clickHeading(const QString& grid, const QString& column)
{
    clickHeading(grid, column, Click::Single);
}

void WindowDriver::doubleClickHeading(const QString& grid, const QString& column)
{
    clickHeading(grid, column, Click::Double);
}

QWidget& WindowDriver::openEditor(const QString& name, int row, const QString& column)
{
    clickCell(name, row, column);
    // The click alone may have opened the editor. Return is pressed only if it has not and the
    // cell may be edited, since in an open editor that key would be input.
    if (!control<Grid>(name).hasInput()
        && control<Grid>(name).isEditable(row, cellIndex(name, row, column).column()))
        press("Return");
    if (!control<Grid>(name).hasInput())
        fail(QString("Row %1 of column %2 of %3 cannot be edited").arg(row).arg(column, name));
    return *control<Grid>(name).findChild<QWidget*>("editor");
}

void WindowDriver::fillCell(const QString& grid, int row, const QString& column,
                            const QString& text)
{
    // Click, selection and typing form one step, so an announced box may come up at any of them.
    // The entry is not committed here.
    step([&] {
        openEditor(grid, row, column);
        press("Ctrl+A");
        text.isEmpty() ? press("Del") : type(text);
    });
}

void WindowDriver::chooseInCell(const QString& name, int row, const QString& column,
                                const QString& text)
{
    step([&] {
        pick(openEditor(name, row, column), text);
        // Commits the choice at once, unlike `fillCell`, which leaves the editor open.
        act([&grid = control<Grid>(name)] { grid.commit(); });
    });
}

// Opens the nodes above by way of `expandNode`, which calls this again for the parent. For C below
// B below A, that opens A, then B, and then scrolls to C. The recursion ends at a node whose
// parent is "0".
QRect WindowDriver::revealNode(MyTree& tree, const QString& node)
{
    const QString key = keyOfNode(tree, node);
    if (key.isEmpty())
        fail(tree.objectName() + " has no node " + node);
    if (const QString parent = tree.getParentCode(key); parent != "0")
        expandNode(tree.objectName(), parent);
    tree.scrollToItem(tree.itemOf(key));
    // Cut to the visible part, so that the centre can be clicked: an item from x = 40 to 640 in a
    // viewport 300 wide is hit near 170 and not at 340, which is outside.
    return tree.visualItemRect(tree.itemOf(key)).intersected(tree.viewport()->rect());
}

void WindowDriver::expandNode(const QString& name, const QString& node)
{
    auto& tree = dynamic_cast<MyTree&>(usable(name));
    step([&] {
        const QRect place = revealNode(tree, node);
        const QTreeWidgetItem* item = tree.itemOf(keyOfNode(tree, node));
        // A click on the mark of an open node would close it again.
        if (!item->isExpanded()) {
            // The mark lies in the indentation before the item: with the item starting at 40 and
            // an indentation of 20, the click goes to x = 30.
            const QPoint mark(tree.visualItemRect(item).left() - tree.indentation() / 2,
                              place.center().y());
            clickAt(*tree.viewport(), mark, Click::Single);
        }
    });
}

void WindowDriver::clickNode(const QString& name, const QString& node)
{
    auto& tree = dynamic_cast<MyTree&>(usable(name));
    // The rectangle is worked out before the click is sent, after any nodes above have been
    // opened, because opening them moves the items below.
    step([&] { clickAt(*tree.viewport(), revealNode(tree, node).center(), Click::Single); });
}

void WindowDriver::doubleClickNode(const QString& name, const QString& node)
{
    auto& tree = dynamic_cast<MyTree&>(usable(name));
    step([&] { clickAt(*tree.viewport(), revealNode(tree, node).center(), Click::Double); });
}

QString WindowDriver::text(const QString& control) const
{
    const QWidget& found = widget(control);
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(&found))
        return memo->toPlainText();
    if (const auto* combo = qobject_cast<const QComboBox*>(&found))
        return combo->currentText();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&found))
        return plain(button->text());
    // Reached only by controls that are no memo, list or button. In an option group the chosen
    // button speaks for the group; otherwise the "text" property is read, which gives an empty
    // string where it does not exist.
    for (const QRadioButton* option : found.findChildren<QRadioButton*>()) {
        if (option->isChecked())
            return plain(option->text());
    }
    return found.property("text").toString();
}

bool WindowDriver::isChecked(const QString& name) const
{
    return control<QAbstractButton>(name).isChecked();
}

bool WindowDriver::isVisible(const QString& control) const
{
    // An unknown name throws instead of giving false, and so does a control that is hidden on the
    // main window.
    return widget(control).isVisible();
}

bool WindowDriver::isEnabled(const QString& name) const
{
    // A command of that name comes before a control. A control without a "readOnly" property
    // counts as writable.
    if (const QAction* action = desk().commands().find(name))
        return action->isEnabled();
    return widget(name).isEnabled() && !widget(name).property("readOnly").toBool();
}

QString WindowDriver::focusName() const
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

QString WindowDriver::cell(const QString& grid, int row, const QString& column) const
{
    const QModelIndex index = cellIndex(grid, row, column);
    // An unchecked box falls through to the cell's text, which is empty unless the cell shows one
    // beside the mark.
    return index.data(Qt::CheckStateRole) == Qt::Checked ? "x" : index.data().toString();
}

QStringList WindowDriver::cells(const QString& grid, const QString& column) const
{
    QStringList all;
    for (int row = 0; row < control<Grid>(grid).model()->rowCount(); ++row)
        all.append(cell(grid, row, column));
    return all;
}

QColor WindowDriver::cellColour(const QString& grid, int row, const QString& column) const
{
    // An invalid colour means that the cell sets none of its own.
    return cellIndex(grid, row, column).data(Qt::ForegroundRole).value<QColor>();
}

QColor WindowDriver::cellBackground(const QString& grid, int row, const QString& column) const
{
    return cellIndex(grid, row, column).data(Qt::BackgroundRole).value<QColor>();
}

int WindowDriver::rowOf(const QString& grid, const QString& column, const QString& text) const
{
    const QStringList all = cells(grid, column);
    // Whole cell texts are compared, so a part of one is not found. The message lists what the
    // column shows instead.
    if (!all.contains(text))
        fail(QString("%1 does not show %2 among: %3").arg(grid, text, all.join(" | ")));
    return int(all.indexOf(text));
}

} // namespace fondara

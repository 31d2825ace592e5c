/*
 * Sets up variants of the plain controls, and a memo box that cleans its text before it is
 * committed and can cover its container for a while. The shortcut menu enlarges the box by
 * switching off the container's layout; losing the focus, or the menu again, switches the layout
 * back on.
 */
#include "framework/controls/entry_controls.h"

#include "framework/base_form.h"
#include "framework/standard_menus.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QLayout>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTextCursor>

namespace fondara {

Button& cmdBase(const QString& name, const QString& caption, std::function<void()> onClick)
{
    // The action needs the button before button() has returned it. Both share this slot, which
    // keptIn() fills afterwards and the action keeps alive.
    auto self = std::make_shared<Button*>();
    return button(name, caption,
                  [self, onClick = std::move(onClick)] {
                      (*self)->setEnabled(false);
                      // The guard enables the button again even if the action throws.
                      const auto enable = qScopeGuard([&] { (*self)->setEnabled(true); });
                      onClick();
                  })
        .keptIn(*self);
}

CheckBox& chkDisabled(const QString& name, const Binding& binding)
{
    return checkBox(name, {}, binding).readOnly();
}

InputBox& txtBase(const QString& name, const Binding& binding)
{
    InputBox& box = textBox(name, binding);
    // The rule is kept in the box it refers to, and it first needs app() when the form is open.
    return box.editableIf([&box] { return box.app().getUserRight(Right::Delete); });
}

QString EdtBase::cleanUp(QString text)
{
    // The end loses everything up to the blank, the start only blanks: "  \ta \r\n" becomes "\ta".
    while (!text.isEmpty() && text.back() <= u' ')
        text.chop(1);
    while (text.startsWith(u' '))
        text.remove(0, 1);
    return text;
}

bool EdtBase::commit()
{
    if (hasInput() && lCleanUpOnExit && cleanUp(toPlainText()) != toPlainText()) {
        setPlainText(cleanUp(toPlainText()));
        // setPlainText() marks the document as unmodified, which would make the tidied text look
        // like no input.
        document()->setModified(true);
    }
    return MemoBox::commit();
}

void EdtBase::enlarge()
{
    m_isMaximized = true;
    // The box must have a parent with a layout.
    parentWidget()->layout()->setEnabled(false); // it would put the box back
    setGeometry(parentWidget()->rect());
    raise();
}

void EdtBase::shrink()
{
    // Called whenever the focus leaves, so it does nothing unless the box is enlarged.
    if (!std::exchange(m_isMaximized, false))
        return;
    QLayout& layout = *parentWidget()->layout();
    layout.setEnabled(true);
    // Makes the layout work out its places afresh and at once, which puts the box back.
    layout.invalidate();
    layout.activate();
}

bool EdtBase::event(QEvent* event)
{
    // The base class goes first, so its focus handling cannot undo the selection or cursor
    // position set below.
    const bool handled = MemoBox::event(event);
    const bool isEntered = event->type() == QEvent::FocusIn;
    // The cast holds only for focus events, so the type is tested before it.
    if ((!isEntered && event->type() != QEvent::FocusOut)
        || !leavesControl(*static_cast<QFocusEvent*>(event)))
        return handled;
    if (!isEntered)
        shrink();
    else if (lSelectOnEntry)
        selectAll();
    else if (lPositionAtEnd)
        moveCursor(QTextCursor::End);
    return handled;
}

void EdtBase::contextMenuEvent(QContextMenuEvent* event)
{
    // Without resizing, Qt's standard text menu appears.
    if (!lResize)
        return QPlainTextEdit::contextMenuEvent(event);
    form().desk().run([this] {
        const EditBoxChoice choice = editBoxMenu(*this);
        if (choice == EditBoxChoice::Enlarge)
            enlarge();
        else if (choice == EditBoxChoice::Shrink)
            shrink();
    });
}

} // namespace fondara

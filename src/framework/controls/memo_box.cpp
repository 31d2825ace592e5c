/*
 * Edits a bound text of several lines, with the document's modified flag as the sign of input not
 * yet entered. showValue() spares a modified text, so discardInput() clears the flag before
 * calling it.
 */
#include "framework/controls/memo_box.h"

#include "framework/controls/input_box.h"
#include "framework/style.h"

#include <QApplication>

namespace fondara {

MemoBox::MemoBox(const QString& name, const Binding& binding) : BoundControlOf(name, binding)
{
    setTabChangesFocus(true);
}

int MemoBox::heightOf(int lines) const
{
    // With a line spacing of 16 and a margin of 4, three lines ask for 3 * 16 + 2 * 4 + 4 = 60
    // pixels.
    return lines * fontMetrics().lineSpacing() + 2 * int(document()->documentMargin()) + 4;
}

QSize MemoBox::sizeHint() const
{
    return {240, heightOf(m_lines)};
}

QSize MemoBox::minimumSizeHint() const
{
    return {80, heightOf(std::min(m_lines, 2))};
}

void MemoBox::attached()
{
    BoundControl::attached();
    followBoldSetting();
}

void MemoBox::showValue()
{
    // The class reports itself as usable at all times, so the general rule is asked here and makes
    // the box read-only instead of disabled.
    if (const bool readOnly = !takesInput() || !Control::isUsable(); readOnly != isReadOnly())
        setReadOnly(readOnly);
    setFocusPolicy(isReadOnly() ? Qt::NoFocus : Qt::StrongFocus);
    if (const QString wanted = value().as<QString>(); !hasInput() && wanted != toPlainText()) {
        setPlainText(wanted);
        // Text set from the value is no input, so hasInput() must be false afterwards.
        document()->setModified(false);
    }
    showColours();
}

void MemoBox::showColours()
{
    QPalette wanted = QApplication::palette();
    if (isReadOnly() || hasFocus())
        wanted.setColor(QPalette::Base, isReadOnly() ? colours::readOnly : colours::focus);
    if (wanted != palette())
        setPalette(wanted);
}

bool MemoBox::commit()
{
    if (!hasInput())
        return true;
    document()->setModified(false);
    return enter(toPlainText());
}

void MemoBox::discardInput()
{
    if (!hasInput())
        return;
    document()->setModified(false);
    showValue();
}

void MemoBox::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    showColours();
}

void MemoBox::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    showColours();
    // A menu or another window that takes the focus leaves the input uncommitted.
    if (isAttached() && leavesControl(*event))
        commit();
}

MemoBox& memoBox(const QString& name, const Binding& binding)
{
    return *new MemoBox(name, binding);
}

} // namespace fondara

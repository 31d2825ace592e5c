/*
 * Gives one interface to the text in a line edit, a spin box or a plain text edit. At most one of
 * m_line and m_memo is set; with neither, the questions answer false and the text is empty.
 */
#include "shell/ui/text_editor.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace fondara {

TextEditor::TextEditor(QWidget* widget)
    : m_line(qobject_cast<QLineEdit*>(widget))
    , m_memo(qobject_cast<QPlainTextEdit*>(widget))
{
    // A spin box keeps its text in a QLineEdit child, and that is the one to edit.
    if (qobject_cast<QAbstractSpinBox*>(widget))
        m_line = widget->findChild<QLineEdit*>();
    if (m_line && m_line->echoMode() != QLineEdit::Normal) // searching would give a password away
        m_line = nullptr;
}

bool TextEditor::isWritable() const
{
    return m_line ? !m_line->isReadOnly() : m_memo && !m_memo->isReadOnly();
}

bool TextEditor::hasSelection() const
{
    return m_line ? m_line->hasSelectedText() : m_memo && m_memo->textCursor().hasSelection();
}

bool TextEditor::canUndo() const
{
    return m_line ? m_line->isUndoAvailable() : m_memo && m_memo->document()->isUndoAvailable();
}

bool TextEditor::canRedo() const
{
    return m_line ? m_line->isRedoAvailable() : m_memo && m_memo->document()->isRedoAvailable();
}

void TextEditor::call(const char* slot) const
{
    // The slot is looked up by name at run time, so it must exist under the same name in both
    // classes, as undo and selectAll do.
    QMetaObject::invokeMethod(m_line ? static_cast<QObject*>(m_line) : m_memo, slot);
}

void TextEditor::insert(const QString& text) const
{
    if (m_line)
        m_line->insert(text);
    else if (m_memo)
        m_memo->insertPlainText(text);
}

bool TextEditor::find(const QString& wanted) const
{
    if (!*this || wanted.isEmpty())
        return false;
    // The search starts behind the last hit and goes round at the end: in "Konto Konto", konto is
    // found at 0, then from 5 at 6, then from 11 at 0 again.
    const int start = m_line ? m_line->cursorPosition() : m_memo->textCursor().selectionEnd();
    int found = int(text().indexOf(wanted, start, Qt::CaseInsensitive));
    if (found < 0)
        found = int(text().indexOf(wanted, 0, Qt::CaseInsensitive));
    if (found < 0)
        return false;
    if (m_line) {
        m_line->setSelection(found, int(wanted.size()));
    } else {
        QTextCursor cursor = m_memo->textCursor();
        // The first call also sets the anchor; the second moves only the cursor, which selects the
        // hit.
        cursor.setPosition(found);
        cursor.setPosition(found + int(wanted.size()), QTextCursor::KeepAnchor);
        m_memo->setTextCursor(cursor);
    }
    return true;
}

int TextEditor::replaceAll(const QString& wanted, const QString& replacement) const
{
    QString changed = text();
    const int count = wanted.isEmpty() ? 0 : int(changed.count(wanted, Qt::CaseInsensitive));
    if (count > 0) {
        // Inserting over the selection keeps the undo history, which setText or setPlainText would
        // clear.
        call("selectAll");
        insert(changed.replace(wanted, replacement, Qt::CaseInsensitive));
    }
    return count;
}

QString TextEditor::text() const
{
    if (m_line)
        return m_line->text();
    return m_memo ? m_memo->toPlainText() : QString();
}

} // namespace fondara

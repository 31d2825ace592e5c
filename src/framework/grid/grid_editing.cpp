// How a cell of a Grid is edited. The grid places the editor itself, because Qt's item views
// close theirs whatever has been typed, and a refused entry must stay for the clerk to mend.

#include "framework/base_form.h"
#include "framework/controls/input_box.h"
#include "framework/grid/grid.h"
#include "framework/grid/grid_model.h"
#include "framework/style.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextCursor>

namespace fondara {

namespace {

// Changes the background alone and keeps the editor's other colours. It marks an open editor and,
// later, a refused entry.
void paintBase(QWidget& editor, const QColor& colour)
{
    QPalette palette = editor.palette();
    palette.setColor(QPalette::Base, colour);
    editor.setPalette(palette);
}

} // namespace

bool Grid::hasEditableColumn() const
{
    // The base class is asked by name, because the grid's own isUsable is always true. A rule is
    // only looked for, not run, so a true result does not promise that any row can be edited.
    return isAttached() && Control::isUsable()
           && std::ranges::any_of(m_columns, [](const GridColumn& column) {
                  return column.settings.editableIf != nullptr;
              });
}

bool Grid::isEditable(int row, int column) const
{
    // The tests that need no row come first; the column's own rule runs only when they have
    // passed.
    if (!hasEditableColumn() || isColumnHidden(column) || (m_editableIf && !m_editableIf()))
        return false;
    const GridColumn::Settings& settings = columnAt(column);
    return settings.editableIf && settings.editableIf(m_rows->rowAt(row))
           && (!settings.choices || app().getUserRight(Right::Delete));
}

/// Starts editing the current cell, with `typed` in place of its text; a check box just turns.
void Grid::open(const QString& typed)
{
    form().desk().run([&] {
        // Comes before the column is looked up, since the handler of onCurrent runs here and might
        // give the grid other columns.
        if (!isControllersTable())
            makeCurrent();
        const GridColumn::Settings& column = columnAt(m_column);
        if (column.isCheckBox()) {
            enter(m_column, !column.value.of(m_rows->row()).as<bool>());
            return;
        }
        QWidget* editor = createEditor(column, typed);
        m_editedKey = m_rows->key();
        // Set before the geometry is updated, because updateGeometries places only the editor it
        // finds in this member.
        m_editor = editor;
        editor->setObjectName("editor");
        editor->setParent(viewport());
        editor->installEventFilter(this);
        paintBase(*editor, colours::focus);
        // Scrolling comes first, so that the editor is placed where the cell ends up. It is a
        // child of the viewport, whose coordinates visualRect uses.
        scrollTo(currentIndex());
        updateGeometries();
        editor->show();
        editor->setFocus();
    });
}

QWidget* Grid::createEditor(const GridColumn::Settings& column, const QString& typed)
{
    const Value value = column.editedValue(m_rows->row());
    if (column.choices) {
        column.choices->reread(app());
        // Kept in the order of the list's entries, since editorValue uses the list's index to look
        // up the choice.
        m_editorChoices = column.choices->entries(app());
        auto* list = new QComboBox;
        list->setMaxVisibleItems(15);
        for (const Choice& choice : m_editorChoices)
            list->addItem(choice.text);
        // With choices of the values 3, 5 and 8, a value of 5 selects index 1. A value of 9
        // selects nothing, and editorValue then returns the 9 unchanged.
        const auto chosen = std::ranges::find(m_editorChoices, value, &Choice::value);
        list->setCurrentIndex(
            chosen == m_editorChoices.end() ? -1 : int(chosen - m_editorChoices.begin()));
        if (!typed.isEmpty()) {
            // Handed on as a key press, so that the combo box's own keyboard search picks the
            // matching entry.
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, typed);
            QApplication::sendEvent(list, &key);
        }
        connect(list->view(), &QAbstractItemView::pressed, this,
                [this] { m_commitsOnChoice = true; });
        // The signal also comes for choices made by keyboard, which must leave the editor open;
        // only the flag set by the mouse commits. The call is queued because committing disposes
        // of the list, which must first finish its own handling.
        connect(
            list, &QComboBox::activated, this,
            [this] {
                if (std::exchange(m_commitsOnChoice, false))
                    commit();
            },
            Qt::QueuedConnection);
        return list;
    }

    if (column.isMasked) {
        // Starts with what was typed or empty, never with the present value.
        auto* secret = new QLineEdit(typed);
        secret->setEchoMode(QLineEdit::Password);
        secret->setMaxLength(column.format.maxLength);
        return secret;
    }
    const QString text = typed.isEmpty() ? column.format.text(value) : typed;
    // Text that already has a line break gets the larger editor even in an ordinary column, as a
    // line edit cannot show it as separate lines.
    if (column.isMultiLine || text.contains(u'\n')) {
        auto* memo = new QPlainTextEdit(text);
        memo->setTabChangesFocus(true);
        memo->moveCursor(QTextCursor::End);
        return memo;
    }
    auto* line = new QLineEdit(text);
    keepWholeLetters(*line);
    line->setAlignment(column.format.isNumber() ? Qt::AlignRight : Qt::AlignLeft);
    if (column.format.maxLength > 0)
        line->setMaxLength(column.format.maxLength);
    // Selected text is replaced by the next key. After a typed character nothing is selected, or
    // the second key would wipe out the first.
    if (typed.isEmpty())
        line->selectAll();
    return line;
}

void Grid::updateGeometries()
{
    // The table lays itself out first, since the cell's rectangle depends on that.
    QTableView::updateGeometries();
    if (m_editor)
        m_editor->setGeometry(visualRect(m_model->index(m_rows->position(), m_column)));
}

void Grid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    m_painted.clear(); // those in sight are few, those passed by many
    if (m_editor)
        updateGeometries();
}

Result<Value> Grid::editorValue() const
{
    const GridColumn::Settings& column = columnAt(m_column);
    const Value present = column.editedValue(m_rows->row());
    if (const auto* list = qobject_cast<QComboBox*>(m_editor))
        return list->currentIndex() < 0 ? present : m_editorChoices[list->currentIndex()].value;
    if (const auto* memo = qobject_cast<QPlainTextEdit*>(m_editor))
        return Value(memo->toPlainText());
    // A mask may show fewer places than the value has; looking at a cell must not round it.
    const QString text = static_cast<QLineEdit*>(m_editor.data())->text();
    if (column.isMasked)
        return Value(text); // what it shows stands for a secret, and is never the value
    // If 1.234 is shown as 1.23, untouched text gives back 1.234, and enter then sees no change.
    // Other text is parsed, and a failure travels back to commit as the message.
    return text == column.format.text(present) ? present : column.format.parse(text);
}

// True when nothing is open or the entry was accepted, also when it equals the old value. False
// tells the caller to stay where it is.
bool Grid::commit()
{
    if (!m_editor)
        return true;
    bool accepted = false;
    form().desk().run([&] {
        const Result<Value> entered = editorValue();
        if (!entered) {
            // The editor and its text are left in place, and nothing is written.
            paintBase(*m_editor, colours::invalid);
            form().refuseEntry(entered.message());
            return;
        }
        // Closed before the entry is handled, because checks and handlers may show messages or
        // take the focus, and an editor still open would then commit a second time. The entry has
        // already been read out.
        discardInput();
        accepted = enter(m_column, *entered);
    });
    return accepted;
}

void Grid::discardInput()
{
    // Forgotten and unhooked before the focus moves, so that its loss of focus does not lead back
    // into commit.
    QWidget* editor = std::exchange(m_editor, nullptr);
    if (!editor)
        return;
    editor->removeEventFilter(this);
    editor->setObjectName({});
    // The grid takes the focus only from its own editor; if the clerk has gone to another control,
    // he stays there.
    if (editor->hasFocus())
        setFocus(Qt::OtherFocusReason);
    editor->hide();
    // Deleted later, as this can be called while the editor is still handling an event.
    editor->deleteLater();
}

bool Grid::enter(int index, const Value& value)
{
    // A copy, since a handler may give the grid other columns.
    const GridColumn::Settings column = columnAt(index);
    // Held for the same reason as the copy: the write and noteEdited must concern the same cursor
    // even if the grid is bound to another in between.
    Cursor& rows = *m_rows;
    const Value before = column.editedValue(rows.row());
    // An unchanged value counts as accepted, but runs no check, write or handler and does not mark
    // the form as edited.
    if (value == before)
        return true;
    if (column.choices)
        column.choices->follow(app(), value);

    const bool accepted = !column.check || column.check(value);
    if (accepted) {
        Assignments values;
        if (column.write)
            column.write(value);
        else if (column.idField || column.value.field)
            values.push_back(
                Assignment::untyped(column.idField ? *column.idField : *column.value.field, value));
        // A drop-down cell that shows a text field stores both: choosing the entry with id 7 and
        // text "North" sets the id field to 7 and the shown field to "North", in a single call.
        if (!column.write && column.idField && column.value.field
            && column.value.type == Type::Text)
            values.push_back(
                Assignment::untyped(*column.value.field, column.choices->textOf(app(), value)));
        if (!values.empty())
            rows.set(values);
        form().noteEdited(rows);
        if (column.onEdited)
            column.onEdited(before);
    }
    // A handler may have closed the form. Otherwise it is refreshed after a rejected entry too,
    // when the cell shows its old value again.
    if (!form().isClosed())
        form().refresh();
    return accepted;
}

bool Grid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_editor)
        return QTableView::eventFilter(watched, event);
    // The result is not needed here: a refused entry simply stays open. The event still goes on to
    // the editor.
    if (event->type() == QEvent::FocusOut && leavesControl(*static_cast<QFocusEvent*>(event)))
        commit();
    // Only a drop-down list gives way to the grid's menu; text editors keep their own.
    if (event->type() == QEvent::ContextMenu && qobject_cast<QComboBox*>(m_editor)) {
        contextMenuEvent(nullptr);
        return true;
    }
    return event->type() == QEvent::KeyPress && editorKey(*static_cast<QKeyEvent*>(event));
}

// True means that the key has been dealt with and the editor must not see it.
bool Grid::editorKey(const QKeyEvent& key)
{
    auto* memo = qobject_cast<QPlainTextEdit*>(m_editor);
    const bool isMemo = memo != nullptr;
    if (isMemo && !memo->tabChangesFocus() && key.key() == Qt::Key_Tab && !key.modifiers()) {
        memo->insertPlainText("\t");
        return true;
    }
    switch (key.key()) {
    case Qt::Key_Escape:
        discardInput();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        focusNextPrevChild(key.key() == Qt::Key_Tab
                           && !key.modifiers().testFlag(Qt::ShiftModifier));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Moves on only after an accepted entry. In a memo the key is passed through, where it
        // starts a new line.
        if (!isMemo && commit())
            stepToEditable(1);
        return !isMemo;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Alt+Down opens a list; otherwise the arrows keep moving between the rows.
        if (isMemo || key.modifiers().testFlag(Qt::AltModifier))
            return false;
        // From row 4, Up asks for row 3 and Down for row 5. The key is swallowed even if the move
        // is refused, so a list does not change its entry instead.
        goTo(m_rows->position() + (key.key() == Qt::Key_Up ? -1 : 1), m_column);
        return true;
    default:
        return false;
    }
}

} // namespace fondara

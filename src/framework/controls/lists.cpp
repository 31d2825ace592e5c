/*
 * Fills a list and an editable combo box from Choices and passes what is picked or typed to
 * enter(). Both remember the entries last shown and refill the widget only when these differ.
 * CboQFill holds typed text under m_isTyped until commit() or discardInput().
 */
#include "framework/controls/lists.h"

#include "framework/base_form.h"
#include "framework/controls/input_box.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

namespace fondara {

namespace {

QStringList textsOf(const std::vector<Choice>& entries)
{
    QStringList texts;
    for (const Choice& entry : entries)
        texts.append(entry.text);
    return texts;
}

} // namespace

ListBox::ListBox(const QString& name, const Binding& binding, Choices choices)
    : BoundControlOf(name, binding)
    , m_choices(std::move(choices))
{
    // Later, since the form's handler may fill the list anew while Qt is still busy with it.
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        // The value is copied now, as m_entries may have changed when the timer fires. Row -1,
        // which means no selection, enters nothing.
        if (row >= 0 && !form().desk().isBusy())
            QTimer::singleShot(0, this, [this, chosen = m_entries[row].value] { enter(chosen); });
    });
}

void ListBox::showValue()
{
    if (std::vector<Choice> entries = m_choices.entries(app()); entries != m_entries) {
        clear();
        // Replaced before the rows are added, so that a row number from Qt fits the new entries.
        m_entries = std::move(entries);
        addItems(textsOf(m_entries));
    }
    const auto chosen = std::ranges::find(m_entries, value(), &Choice::value);
    setCurrentRow(chosen == m_entries.end() ? -1 : int(chosen - m_entries.begin()));
}

CboQFill::CboQFill(const QString& name, const Binding& text, Choices suggestions)
    : BoundControlOf(name, text)
    , m_suggestions(std::move(suggestions))
{
    setEditable(true);
    setInsertPolicy(NoInsert);
    setMaxVisibleItems(15);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { m_isTyped = true; });
    connect(this, &QComboBox::activated, this, [this] {
        m_isTyped = true;
        commit();
    });
}

bool CboQFill::commit()
{
    // Reads and clears the flag in one step, so showValue() is free to work during enter().
    if (!std::exchange(m_isTyped, false))
        return true;
    // An entry keeps its own spelling.
    const int entry = findText(currentText(), Qt::MatchFixedString);
    // The search ignores letter case: with an entry "Berlin", a typed "berlin" is entered as
    // "Berlin". A text without an entry is entered as typed.
    return enter(entry < 0 ? currentText() : itemText(entry));
}

void CboQFill::discardInput()
{
    if (std::exchange(m_isTyped, false))
        showValue();
}

void CboQFill::showValue()
{
    if (m_isTyped)
        return;
    if (QStringList texts = textsOf(m_suggestions.entries(app())); texts != m_texts) {
        m_texts = std::move(texts);
        clear();
        addItems(m_texts);
    }
    if (const QString shown = value().as<QString>(); shown != currentText()) {
        // A text that is not in the list gives index -1, which empties the edit field, so
        // setEditText() has to come second.
        setCurrentIndex(findText(shown));
        setEditText(shown);
    }
}

void CboQFill::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    if (isAttached() && leavesControl(*event))
        commit();
}

} // namespace fondara

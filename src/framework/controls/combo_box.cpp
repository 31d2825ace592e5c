/*
 * Shows the bound value as the matching entry of a list and enters the value of the entry picked.
 * The items of the widget and m_entries have the same order, so an index is valid for both. A
 * refresh goes through showValue() and fill(); a pick goes through choose() to enter(), which
 * refreshes the form in turn.
 */
#include "framework/controls/combo_box.h"

#include "framework/base_form.h"
#include "framework/controls/input_box.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QWheelEvent>

namespace fondara {

ComboBox::ComboBox(const QString& name, const Binding& binding, Choices choices)
    : BoundControlOf(name, binding)
    , m_choices(std::move(choices))
{
    setMaxVisibleItems(15);
    // Focus comes by Tab or click but not by the wheel, otherwise wheelEvent() would find the
    // focus already here.
    setFocusPolicy(Qt::StrongFocus);
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(12);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Qt sends activated only for a choice by the user, so setCurrentIndex() in showValue() does
    // not enter the value again.
    connect(this, &QComboBox::activated, this, &ComboBox::choose);
}

ComboBox& ComboBox::chars(int count)
{
    // With count 4 this is the width of "0000" in the present font plus 38 pixels.
    setFixedWidth(fontMetrics().horizontalAdvance(QString(count, u'0')) + 38);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return *this;
}

void ComboBox::setChoices(Choices choices)
{
    m_choices = std::move(choices);
    // Before the form is known app() would throw; the first refresh fills the list instead.
    if (isAttached())
        showValue();
}

void ComboBox::attached()
{
    BoundControl::attached();
    followBoldSetting();
}

void ComboBox::fill()
{
    std::vector<Choice> entries = m_choices.entries(app());
    // Every refresh comes through here, so the items are rebuilt only if a text, a value or the
    // order differs.
    if (entries == m_entries)
        return;
    m_entries = std::move(entries);
    QStringList texts;
    for (const Choice& choice : m_entries)
        texts.append(choice.text);
    clear();
    addItems(texts);
}

void ComboBox::showValue()
{
    const Value shown = value();
    const auto find = [&] { return std::ranges::find(m_entries, shown, &Choice::value); };
    fill();
    // Another workstation may have added the entry since the list was read.
    if (find() == m_entries.end() && !shown.isEmpty() && shown != m_soughtInVain) {
        // Remembered before rereading, so a value that stays missing costs one read and not one
        // per refresh. If 7 is missing it is sought once; should 9 then be missing too, it takes
        // the place of 7.
        m_soughtInVain = shown;
        m_choices.reread(app());
        fill();
    }
    // An index of -1 leaves the box blank when the value is in no entry.
    setCurrentIndex(find() == m_entries.end() ? -1 : int(find() - m_entries.begin()));
}

void ComboBox::choose(int index)
{
    if (index < 0)
        return;
    // A copy, because the refresh within enter() may replace m_entries.
    const Value chosen = m_entries[index].value;
    form().desk().run([&] {
        // The lookup's cursor moves first, so the check and the change handler already find it on
        // the chosen row.
        m_choices.follow(app(), chosen);
        enter(chosen);
    });
}

void ComboBox::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    // Only when the clerk comes here: the program moving the focus is no reason to read.
    if (isAttached() && leavesControl(*event) && !form().desk().isBusy()) {
        form().desk().run([this] {
            m_choices.reread(app());
            showValue();
        });
    }
}

void ComboBox::contextMenuEvent(QContextMenuEvent*)
{
    if (m_choices.hasLibrary())
        form().command([this] { m_choices.openLibrary(form().desk(), value()); });
}

void ComboBox::wheelEvent(QWheelEvent* event)
{
    // Scrolling past a list must not change a record.
    hasFocus() ? QComboBox::wheelEvent(event) : event->ignore();
}

ComboBox& comboBox(const QString& name, const Binding& binding, Choices choices)
{
    // Made without a parent; whoever places it in a form must give it one, through which Qt
    // deletes it.
    return *new ComboBox(name, binding, std::move(choices));
}

ComboBox& libraryCombo(const QString& name, const Binding& binding, const Relation& library,
                       const QString& caption)
{
    return comboBox(name, binding, Choices(library).library(caption));
}

} // namespace fondara

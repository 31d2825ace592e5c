#pragma once

#include "framework/controls/choices.h"
#include "framework/controls/control.h"

#include <QComboBox>
#include <QListWidget>

namespace fondara {

/// Like a ComboBox, with all entries in view.
class ListBox : public BoundControlOf<ListBox, QListWidget>
{
public:
    ListBox(const QString& name, const Binding& binding, Choices choices);

private:
    bool isUsable() const override { return Control::isUsable() && takesInput(); }
    void showValue() override;

    Choices m_choices;
    std::vector<Choice> m_entries;
};

/// Takes any text, and completes what is typed to the first entry that begins with it, in any
/// letter case. The completed part is selected, so that typing on replaces it.
class CboQFill : public BoundControlOf<CboQFill, QComboBox>
{
public:
    CboQFill(const QString& name, const Binding& text, Choices suggestions);

    bool hasInput() const override { return m_isTyped; }
    bool commit() override;
    void discardInput() override;

private:
    bool isUsable() const override { return Control::isUsable() && takesInput(); }
    void showValue() override;
    void focusOutEvent(QFocusEvent* event) override;

    Choices m_suggestions;
    QStringList m_texts;
    bool m_isTyped = false;
};

} // namespace fondara

#pragma once

#include "framework/controls/choices.h"
#include "framework/controls/control.h"

#include <QComboBox>

namespace fondara {

/// A drop-down list that shows a text and enters its value. Typing goes to the closest entry.
class ComboBox : public BoundControlOf<ComboBox, QComboBox>
{
public:
    ComboBox(const QString& name, const Binding& binding, Choices choices);

    /// A fixed width, for about so many digits.
    ComboBox& chars(int count);
    void setChoices(Choices choices);

private:
    bool isUsable() const override { return Control::isUsable() && takesInput(); }
    void attached() override;
    void showValue() override;
    void fill();
    void choose(int index);

    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent*) override;
    void wheelEvent(QWheelEvent* event) override;

    Choices m_choices;
    std::vector<Choice> m_entries;
    Value m_soughtInVain;
};

ComboBox& comboBox(const QString& name, const Binding& binding, Choices choices);

/// Over a lookup library, whose editor a right click opens under `caption`.
ComboBox& libraryCombo(const QString& name, const Binding& binding, const Relation& library,
                       const QString& caption = "Bibliothek");

} // namespace fondara

#pragma once

#include "framework/controls/control.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace fondara {

/// Its click is a command of the form: see BaseForm::command.
class Button : public ControlOf<Button, QPushButton>
{
public:
    Button(const QString& name, QString caption, std::function<void()> click);

    Button& withIcon(const QString& name);
    /// A caption made of data, which is not translated.
    Button& textFrom(std::function<QString()> text) { return set(m_text, std::move(text)); }
    /// An invalid colour leaves the usual one.
    Button& background(std::function<QColor()> rule) { return set(m_background, std::move(rule)); }
    /// Enter presses it.
    Button& asDefault();
    /// Drops what is being typed, where another button would insist on a valid entry.
    Button& cancels() { return set(m_cancels, true); }

private:
    void showValue() override;
    void contextMenuEvent(QContextMenuEvent*) override { renameCaption(m_caption); }

    QString m_caption;
    std::function<QString()> m_text;
    std::function<QColor()> m_background;
    bool m_cancels = false;
};

/// For a flag, or for a number that is 1 or 0.
class CheckBox : public BoundControlOf<CheckBox, QCheckBox>
{
public:
    CheckBox(const QString& name, QString caption, const Binding& binding);

private:
    bool isUsable() const override { return Control::isUsable() && takesInput(); }
    void showValue() override;
    void contextMenuEvent(QContextMenuEvent*) override { renameCaption(m_caption); }

    QString m_caption;
};

/// One button of an OptionGroup. Without a value it stands for its position, from 1.
struct Option
{
    Option(const char* caption) : caption(caption) {}
    Option(QString caption, Value value, Rule enabledIf = {})
        : caption(std::move(caption))
        , value(std::move(value))
        , enabledIf(std::move(enabledIf))
    {}

    QString caption;
    Value value;
    Rule enabledIf;
};

/// Its buttons are named "Option1", "Option2" and so on.
class OptionGroup : public BoundControlOf<OptionGroup, QWidget>
{
public:
    OptionGroup(const QString& name, const Binding& binding, std::vector<Option> options,
                Qt::Orientation orientation);

    QRadioButton& option(int number) const { return *m_buttons.at(number - 1); }
    /// Shows from the next refresh on.
    void setCaption(int number, const QString& caption)
    {
        m_options.at(number - 1).caption = caption;
    }

private:
    bool isUsable() const override { return Control::isUsable() && takesInput(); }
    void showValue() override;
    void choose(size_t index);

    std::vector<Option> m_options;
    std::vector<QRadioButton*> m_buttons;
    QButtonGroup* m_group;
};

Button& button(const QString& name, const QString& caption, std::function<void()> click);
CheckBox& checkBox(const QString& name, const QString& caption, const Binding& binding);
OptionGroup& optionGroup(const QString& name, const Binding& binding, std::vector<Option> options,
                         Qt::Orientation orientation = Qt::Horizontal);

} // namespace fondara

#include "framework/controls/buttons.h"

#include "framework/base_form.h"
#include "framework/style.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace fondara {

Button::Button(const QString& name, QString caption, std::function<void()> click)
    : ControlOf(name)
    , m_caption(std::move(caption))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QPushButton::clicked, this, [this, click = std::move(click)] {
        // Leaving is never refused, whatever rights have gone.
        if (m_cancels) {
            form().desk().run([this] { form().discardInput(); });
            form().command(click);
            return;
        }
        form().guardedCommand(click, this,
                              [this] { return isUsable() && (!m_enabledIf || m_enabledIf()); });
    });
}

Button& Button::withIcon(const QString& name)
{
    setIcon(fondara::icon(name));
    return *this;
}

Button& Button::asDefault()
{
    setDefault(true);
    return *this;
}

void Button::showValue()
{
    setText(m_text ? withAccessKey(m_text()) : translated(m_caption));
    if (m_background) {
        QPalette coloured;
        if (const QColor colour = m_background(); colour.isValid())
            coloured.setColor(QPalette::Base, colour);
        setPalette(coloured);
    }
}

CheckBox::CheckBox(const QString& name, QString caption, const Binding& binding)
    : BoundControlOf(name, binding)
    , m_caption(std::move(caption))
{
    connect(this, &QCheckBox::clicked, this, [this](bool checked) {
        const bool isFlag = this->binding().type() == Type::Flag;
        enter(isFlag ? Value(checked) : Value(int(checked)));
    });
}

void CheckBox::showValue()
{
    setText(translated(m_caption));
    setChecked(!value().isEmpty());
}

OptionGroup::OptionGroup(const QString& name, const Binding& binding, std::vector<Option> options,
                         Qt::Orientation orientation)
    : BoundControlOf(name, binding)
    , m_options(std::move(options))
    , m_group(new QButtonGroup(this))
{
    const bool isRow = orientation == Qt::Horizontal;
    auto* layout = new QBoxLayout(isRow ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
    layout->setContentsMargins({});
    layout->setSpacing(isRow ? 14 : 4);
    for (size_t index = 0; index < m_options.size(); ++index) {
        if (m_options[index].value.isNull())
            m_options[index].value = int(index) + 1;
        auto* radio = m_buttons.emplace_back(new QRadioButton);
        radio->setObjectName("Option" + QString::number(index + 1));
        radio->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(radio, &QRadioButton::clicked, this, [this, index] { choose(index); });
        connect(radio, &QWidget::customContextMenuRequested, this,
                [this, index] { renameCaption(m_options[index].caption); });
        m_group->addButton(radio);
        layout->addWidget(radio);
    }
    layout->addStretch();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void OptionGroup::choose(size_t index)
{
    enter(m_options[index].value);
}

void OptionGroup::showValue()
{
    // An exclusive group could not show a value that none of its buttons stands for.
    m_group->setExclusive(false);
    for (size_t index = 0; index < m_options.size(); ++index) {
        const Option& option = m_options[index];
        m_buttons[index]->setText(translated(option.caption));
        m_buttons[index]->setChecked(option.value == value());
        m_buttons[index]->setEnabled(!option.enabledIf || option.enabledIf());
    }
    m_group->setExclusive(true);

    // Tab stops at the chosen button, from which the arrows go on.
    const bool takesTab = std::ranges::any_of(m_buttons, [this](const QRadioButton* radio) {
        return radio->isChecked() && !radio->isHidden() && radio->isEnabledTo(this);
    });
    for (QRadioButton* radio : m_buttons)
        radio->setFocusPolicy(!takesTab || radio->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

Button& button(const QString& name, const QString& caption, std::function<void()> click)
{
    return *new Button(name, caption, std::move(click));
}

CheckBox& checkBox(const QString& name, const QString& caption, const Binding& binding)
{
    return *new CheckBox(name, caption, binding);
}

OptionGroup& optionGroup(const QString& name, const Binding& binding, std::vector<Option> options,
                         Qt::Orientation orientation)
{
    return *new OptionGroup(name, binding, std::move(options), orientation);
}

} // namespace fondara

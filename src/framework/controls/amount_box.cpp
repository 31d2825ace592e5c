#include "framework/controls/amount_box.h"

#include "framework/base_form.h"

#include <QMouseEvent>

namespace fondara {

AmountBox::AmountBox(const QString& name, const Binding& binding) : InputBox(name, binding)
{
    mask(masks::amount);
}

AmountBox& AmountBox::requiredAboveZero()
{
    required();
    m_mustBePositive = true;
    return *this;
}

AmountBox& AmountBox::afterClick(std::function<void()> handler)
{
    m_afterClick = std::move(handler);
    return *this;
}

AmountBox& AmountBox::afterDoubleClick(std::function<void()> handler)
{
    m_afterDoubleClick = std::move(handler);
    return *this;
}

bool AmountBox::isMissing() const
{
    return InputBox::isMissing() || (m_mustBePositive && isNegative(value()));
}

bool AmountBox::event(QEvent* event)
{
    const bool handled = InputBox::event(event);
    const bool isDouble = event->type() == QEvent::MouseButtonDblClick;
    if (isDouble || event->type() == QEvent::MouseButtonPress) {
        const auto& handler = isDouble ? m_afterDoubleClick : m_afterClick;
        if (handler && isEnabled() && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            form().command(handler);
    }
    return handled;
}

AmountBox& amountBox(const QString& name, const Binding& binding)
{
    return *new AmountBox(name, binding);
}

} // namespace fondara

#pragma once

#include "framework/controls/input_box.h"

namespace fondara {

/// A box for an amount that the mouse can fill, or that must be above 0.
class AmountBox : public InputBox
{
public:
    AmountBox(const QString& name, const Binding& binding);

    /// The form does not save while it is 0 or less.
    AmountBox& requiredAboveZero();

    // Each runs after what is typed has been entered, and also while the box is read-only.
    AmountBox& afterClick(std::function<void()> handler);
    AmountBox& afterDoubleClick(std::function<void()> handler);

    bool isMissing() const override;

private:
    bool event(QEvent* event) override;

    bool m_mustBePositive = false;
    std::function<void()> m_afterClick;
    std::function<void()> m_afterDoubleClick;
};

AmountBox& amountBox(const QString& name, const Binding& binding);

} // namespace fondara

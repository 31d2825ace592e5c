#pragma once

#include "framework/controls/control.h"

#include <QSpinBox>

namespace fondara {

/// A whole number within limits. A double click jumps to the high one, and from there to the low.
class Spinner : public BoundControlOf<Spinner, QSpinBox>
{
public:
    Spinner(const QString& name, const Binding& binding, int low, int high);

    bool hasInput() const override;
    bool commit() override;
    void discardInput() override;

private:
    bool isUsable() const override { return Control::isUsable() && takesInput(); }
    void showValue() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

Spinner& spinner(const QString& name, const Binding& binding, int low, int high);

} // namespace fondara

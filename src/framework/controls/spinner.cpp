/*
 * Ties a spin box for whole numbers to a bound value. A changed number is handed to enter while
 * the control is attached; showValue goes the other way with signals blocked, so that showing a
 * value never counts as entering one. The modified flag of the line edit marks typed text that is
 * not committed yet.
 */
#include "framework/controls/spinner.h"

#include <QLineEdit>
#include <QSpinBox>

namespace fondara {

Spinner::Spinner(const QString& name, const Binding& binding, int low, int high)
    : BoundControlOf(name, binding)
{
    setRange(low, high);
    setKeyboardTracking(false);
    setAlignment(Qt::AlignRight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A double click anywhere on it, on the arrows as on the number.
    installEventFilter(this);
    lineEdit()->installEventFilter(this);
    connect(this, &QSpinBox::valueChanged, this, [this](int number) {
        lineEdit()->setModified(false);
        if (isAttached())
            enter(number);
    });
}

bool Spinner::hasInput() const
{
    return lineEdit()->isModified();
}

bool Spinner::commit()
{
    lineEdit()->setModified(false);
    interpretText();
    return true;
}

void Spinner::discardInput()
{
    // Cleared first, since showValue leaves the box alone while there is input.
    lineEdit()->setModified(false);
    showValue();
}

void Spinner::showValue()
{
    const QSignalBlocker notTheClerk(this);
    if (!hasInput())
        setValue(BoundControl::value().as<int>());
}

bool Spinner::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonDblClick || !isEnabled())
        return QSpinBox::eventFilter(watched, event);
    // With limits 0 and 10, a 4 becomes 10, and the next double click gives 0.
    setValue(QSpinBox::value() == maximum() ? minimum() : maximum());
    return true;
}

Spinner& spinner(const QString& name, const Binding& binding, int low, int high)
{
    return *new Spinner(name, binding, low, high);
}

} // namespace fondara

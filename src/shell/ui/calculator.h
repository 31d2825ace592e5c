#pragma once

#include "base/fixed.h"

#include <QDialog>

class QLabel;

namespace fondara {

/// A pocket calculator that floats above the forms and is none of them. It computes exactly, to six
/// places, and Strg+C takes its result.
class Calculator : public QDialog
{
public:
    explicit Calculator(QWidget& parent);

private:
    void keyPressEvent(QKeyEvent* event) override;
    void press(QChar key);
    void type(QChar key);
    void settle();
    Decimal shown() const;
    void display(Decimal number);

    QLabel* m_display;
    Decimal m_total;
    QChar m_operator = u'=';
    bool m_isTyping = false; ///< the next digit goes on with the number shown
    bool m_hasOperand = false;
};

} // namespace fondara

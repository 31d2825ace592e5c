/*
 * Turns clicks and key strokes into one set of key characters and feeds them to press(), which
 * calculates strictly from left to right. The total is the left operand, the operator waits for
 * its right operand, and the display label itself holds the number being entered, which shown()
 * parses back. An operator key first settles the one still waiting, so 2 + 3 × 4 = gives 20, not
 * 14.
 */
#include "shell/ui/calculator.h"

#include "base/mask.h"

#include <QClipboard>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRegularExpression>

namespace fondara {

namespace {

constexpr Mask numberMask = "999,999,999,999.999999";
// The order is the layout: twenty keys in five rows of four. The minus is the typographic sign,
// not a hyphen, and must be the same character wherever keys are compared.
const QString keys = "C←±%789÷456×123−0,=+";
constexpr int keysPerRow = 4;

Decimal applied(Decimal left, QChar operation, Decimal right)
{
    switch (operation.unicode()) {
    case u'+':
        return left + right;
    case u'−':
        return left - right;
    case u'×':
        return left.timesRounded(right);
    case u'÷':
        return left.dividedRounded(right);
    default:
        // "=" ends up here: the shown number becomes the total, which is how a first operand
        // starts a calculation.
        return right;
    }
}

} // namespace

Calculator::Calculator(QWidget& parent) : QDialog(&parent, Qt::Tool), m_display(new QLabel("0"))
{
    setObjectName("calculator");
    m_display->setObjectName("display");
    m_display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_display->setFrameShape(QFrame::StyledPanel);
    m_display->setBackgroundRole(QPalette::Base);
    m_display->setAutoFillBackground(true);
    m_display->setMargin(8);
    m_display->setFont(QFont(font().family(), font().pointSize() + 3));

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(m_display, 0, 0, 1, keysPerRow);
    for (int index = 0; const QChar key : keys) {
        auto* button = new QPushButton(key);
        // A button that took the focus would catch Space and other keys before keyPressEvent() of
        // the dialog sees them.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
        button->setFixedSize(60, 36);
        connect(button, &QPushButton::clicked, this, [this, key] { press(key); });
        grid->addWidget(button, 1 + index / keysPerRow, index % keysPerRow);
        ++index;
    }
}

void Calculator::keyPressEvent(QKeyEvent* event)
{
    static const QHash<int, char16_t> others{{Qt::Key_Minus, u'−'},  {Qt::Key_Asterisk, u'×'},
                                             {Qt::Key_Slash, u'÷'},  {Qt::Key_Period, u','},
                                             {Qt::Key_Return, u'='}, {Qt::Key_Enter, u'='},
                                             {Qt::Key_Delete, u'C'}, {Qt::Key_Backspace, u'←'}};
    if (event->matches(QKeySequence::Copy))
        QGuiApplication::clipboard()->setText(m_display->text());
    else if (others.contains(event->key()))
        press(others[event->key()]);
    else if (event->text().size() == 1 && keys.contains(event->text().toUpper()))
        press(event->text().toUpper().front());
    else
        QDialog::keyPressEvent(event);
}

void Calculator::press(QChar key)
{
    try {
        if (key.isDigit() || key == u',' || key == u'←') {
            type(key);
        } else if (key == u'C') {
            m_operator = u'=';
            display(m_total = {});
        } else if (key == u'±' || key == u'%') {
            // After plus or minus, a percentage is one of the total so far.
            const bool isShare = m_operator == u'+' || m_operator == u'−';
            // With 200 + 10 % the display becomes 20, so "=" gives 220. With 200 × 10 % it becomes
            // 0,1, so "=" gives 20.
            display(key == u'±' ? -shown()
                                : shown().shareRounded(isShare ? m_total : 1_dec, 100_dec));
            // display() has just cleared this flag, but the changed number still counts as the
            // right operand. The next digit starts a new number all the same.
            m_hasOperand = true;
        } else {
            // Without a new operand the total stays and only the operator changes: 5 + × 3 = gives
            // 15.
            settle();
            m_operator = key;
        }
    } catch (const std::exception&) { // division by zero, or too large
        // Clearing comes first, because it shows 0 and would overwrite the word.
        press(u'C');
        m_display->setText("Fehler");
    }
}

void Calculator::type(QChar key)
{
    // A result is replaced, not extended: after 2 + 3 = the key 7 shows 7, not 57.
    QString text = m_isTyping ? m_display->text() : "0";
    if (key == u'←')
        text = text.size() > 1 ? text.chopped(1) : "0";
    else if (key != u',' || !text.contains(key))
        text = text == "0" && key != u',' ? QString(key) : text + key;
    // A comma just typed has no digits after it yet and is left out of the check. A key that would
    // break the mask leaves the display unchanged.
    if (numberMask.parse(text.endsWith(u',') ? text.chopped(1) : text))
        m_display->setText(text);
    m_isTyping = m_hasOperand = true;
}

void Calculator::settle()
{
    if (m_hasOperand)
        m_total = applied(m_total, m_operator, shown());
    display(m_total);
}

Decimal Calculator::shown() const
{
    const QString text = m_display->text();
    return *numberMask.parse(text.endsWith(u',') ? text.chopped(1) : text);
}

void Calculator::display(Decimal number)
{
    static const QRegularExpression trailingZeros(",?0*$");
    // Turns 2,500000 into 2,5 and 100,000000 into 100; the match cannot reach past the comma to
    // the zeros of the whole number.
    m_display->setText(numberMask.format(number).remove(trailingZeros));
    m_isTyping = m_hasOperand = false;
}

} // namespace fondara

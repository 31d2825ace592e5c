/*
 * Shows a bound value as text in a one-line edit and turns what is typed back into a value. Typing
 * only sets Qt's modified flag; commit() then parses the text with m_format and hands the result
 * to enter(), while discardInput() drops it. The flag also guards the text: showValue() leaves a
 * modified text alone, so the flag must be cleared before the bound value can appear again.
 * showColours() works out the look from the focus, the invalid mark and what showValue() has
 * stored.
 */
#include "framework/controls/input_box.h"

#include "base/clock.h"
#include "base/german.h"
#include "framework/base_form.h"
#include "framework/style.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QValidator>

namespace fondara {

namespace {

constexpr int anyLength = 32767;
constexpr int padding = 14;

struct Capitals : QValidator
{
    using QValidator::QValidator;
    State validate(QString& text, int&) const override
    {
        text = german::upper(text);
        return Acceptable;
    }
};

} // namespace

// Copies the text without surrogates that lack their partner. The units a, b and a lone high
// surrogate become "ab": the lengths 2 and 3 differ, so the box is set anew.
void keepWholeLetters(QLineEdit& box)
{
    QObject::connect(&box, &QLineEdit::textEdited, &box, [&box](const QString& text) {
        QString whole;
        whole.reserve(text.size());
        int cursor = box.cursorPosition();
        for (qsizetype at = 0; at < text.size(); ++at) {
            const QChar unit = text.at(at);
            const bool isHalf =
                (unit.isHighSurrogate()
                 && (at + 1 == text.size() || !text.at(at + 1).isLowSurrogate()))
                || (unit.isLowSurrogate() && (at == 0 || !text.at(at - 1).isHighSurrogate()));
            if (!isHalf)
                whole += unit;
            else if (at < cursor)
                --cursor;
        }
        // Equal lengths mean that nothing was dropped. Returning here also spares the undo
        // history, which setText() clears.
        if (whole.size() == text.size())
            return;
        box.setText(whole);
        box.setModified(true); // as typed, which setting the text forgets
        box.setCursorPosition(cursor);
    });
}

InputBox::InputBox(const QString& name, const Binding& binding)
    : BoundControlOf(name, binding)
    , m_format(binding.type(), binding.field())
{
    // Connected before all else, and Qt calls slots in the order of connection, so the handlers of
    // upperCase() and live() already find whole letters in text().
    keepWholeLetters(*this);
    applyFormat();
}

InputBox& InputBox::mask(Mask mask)
{
    m_format.mask = mask;
    return *this;
}

InputBox& InputBox::chars(int count)
{
    m_chars = count;
    applyFormat();
    return *this;
}

InputBox& InputBox::limitedTo(int length)
{
    m_format.maxLength = length;
    applyFormat();
    return *this;
}

InputBox& InputBox::upperCase()
{
    // The validator accepts everything; it is there because QLineEdit takes over the text that
    // validate() has rewritten.
    setValidator(new Capitals(this));
    // Qt sets a text that the validator has altered anew and thereby resets the modified flag.
    // Without this, commit() would take the capitals for untouched and skip them.
    connect(this, &QLineEdit::textEdited, this, [this] { setModified(true); });
    return *this;
}

InputBox& InputBox::password()
{
    setEchoMode(QLineEdit::Password);
    return *this;
}

InputBox& InputBox::live()
{
    // Only what parses is committed, so a half-typed entry is not refused at each keystroke.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (m_format.parse(text()))
            commit();
    });
    return *this;
}

// Has to run again after any change to the type, isTime, m_chars or maxLength, since Qt keeps its
// own copy of what follows from them.
void InputBox::applyFormat()
{
    const bool grows = m_format.type == Type::Text && !m_format.isTime && m_chars == 0;
    setSizePolicy(grows ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAlignment((m_format.isNumber() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    setMaxLength(m_format.maxLength > 0 ? m_format.maxLength : anyLength);
}

QSize InputBox::sizeHint() const
{
    const QString sample = m_chars > 0 ? QString(m_chars, u'0') : m_format.sample();
    return {fontMetrics().horizontalAdvance(sample) + padding, QLineEdit::sizeHint().height()};
}

QSize InputBox::minimumSizeHint() const
{
    // With an average character of 6 pixels the limit is 8 * 6 + 14 = 62: a hint of 200 may shrink
    // to 62, while one of 49 stays 49.
    return sizeHint().boundedTo({8 * fontMetrics().averageCharWidth() + padding, anyLength});
}

void InputBox::attached()
{
    BoundControl::attached();
    followBoldSetting();
}

void InputBox::bindingChanged()
{
    // The new binding brings its own format. Mask and unit were set by hand and are carried over,
    // but only to the same type.
    const ValueFormat before =
        std::exchange(m_format, ValueFormat(binding().type(), binding().field()));
    if (before.type == m_format.type) {
        m_format.mask = before.mask;
        m_format.unit = before.unit;
    }
    applyFormat();
}

void InputBox::showValue()
{
    setReadOnly(!takesInput());
    setFocusPolicy(isReadOnly() ? Qt::NoFocus : Qt::StrongFocus);
    const Value shown = value();
    // While the box has the focus, "abc " on screen counts as equal to "abc", so a refresh does
    // not take away a space that was just typed and entered by live().
    if (const QString wanted = m_format.text(shown);
        !isModified() && wanted != text() && !(hasFocus() && wanted == text().trimmed())) {
        setText(wanted);
        hasFocus() ? selectAll() : setCursorPosition(0);
    }
    m_isNegative = isNegative(shown);
    // The rules run here and their results are kept, so that a change of focus can repaint without
    // running them. An invalid colour means that no rule applies.
    m_ruledColour = m_colour ? m_colour() : QColor();
    m_ruledBackground = m_background ? m_background() : QColor();
    showColours();
}

void InputBox::showColours()
{
    const bool isPlain = m_format.type == Type::Integer || m_format.isTime;
    const bool isMarked = hasFocus() && !isReadOnly() && !isPlain;
    if (QFont marked = font(); marked.underline() != isMarked) {
        marked.setUnderline(isMarked);
        setFont(marked);
    }

    QColor back = isReadOnly() ? colours::readOnly : QColor(Qt::white);
    // The first match wins: an unreadable entry shows even in a box with the focus, and the focus
    // hides a ruled background.
    if (m_isInvalid)
        back = colours::invalid;
    else if (isMarked)
        back = colours::focus;
    else if (m_ruledBackground.isValid())
        back = m_ruledBackground;

    // Built afresh from the application's palette, so that the colour of an earlier state, such as
    // a negative amount, does not linger.
    QPalette wanted = QApplication::palette();
    wanted.setColor(QPalette::Active, QPalette::Base, back);
    wanted.setColor(QPalette::Inactive, QPalette::Base, back);
    if (m_ruledColour.isValid() || m_isNegative)
        wanted.setColor(QPalette::Text,
                        m_ruledColour.isValid() ? m_ruledColour : colours::negative);
    if (wanted != palette())
        setPalette(wanted);
}

bool InputBox::commit()
{
    if (!isModified())
        return true;
    const Result<Value> typed = m_format.parse(text());
    m_isInvalid = !typed;
    // The modified flag stays set here, so the unreadable text survives a refresh and the next
    // commit() tries it again.
    if (!typed) {
        showColours();
        form().refuseEntry(typed.message());
        return false;
    }
    // Cleared before enter(), so that a showValue() from here on may put the formatted value in
    // place of the typed text.
    setModified(false);
    return enter(*typed);
}

void InputBox::discardInput()
{
    if (!isModified())
        return;
    setModified(false);
    m_isInvalid = false;
    showValue();
}

void InputBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    showColours();
    if (m_onFocus && isAttached() && leavesControl(*event) && !form().desk().isBusy())
        form().command(m_onFocus);
    // A number or a date is typed over as a whole. Later, or the click would undo the selection.
    if ((m_format.type != Type::Text || m_format.isTime) && leavesControl(*event)
        && !isModified()) {
        selectAll();
        if (event->reason() == Qt::MouseFocusReason)
            QTimer::singleShot(0, this, &QLineEdit::selectAll);
    }
}

void InputBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    showColours();
    if (isAttached() && leavesControl(*event))
        commit();
}

// Enter commits first and reaches QLineEdit only on success, so a refused entry emits no
// returnPressed(). Escape with nothing typed, or in a password box, goes on to QLineEdit.
void InputBox::keyPressEvent(QKeyEvent* event)
{
    const bool isEnter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (event->key() == Qt::Key_Escape && isModified() && echoMode() == Normal)
        form().desk().run([this] { discardInput(); });
    else if (event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier && takesDate())
        contextMenuEvent(nullptr);
    else if (!isEnter || commit())
        QLineEdit::keyPressEvent(event);
}

bool InputBox::takesDate() const
{
    return m_format.type == Type::Date && !isReadOnly();
}

void InputBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_onDoubleClick && !isReadOnly()) {
        discardInput();
        form().command(m_onDoubleClick);
        return;
    }
    if (!takesDate())
        return QLineEdit::mouseDoubleClickEvent(event);
    // With the modified flag still set, showValue() would keep the typed text over the new date.
    discardInput();
    enter(Clock::today());
}

void InputBox::contextMenuEvent(QContextMenuEvent* event)
{
    // Alt+Down passes a null event, but keyPressEvent() has asked takesDate() before, so that call
    // does not get to the base class.
    if (!takesDate())
        return QLineEdit::contextMenuEvent(event);
    form().desk().run([this] {
        // A date that was typed is entered first, so the calendar opens on it; one that is refused
        // gives way to the bound value.
        if (!commit())
            discardInput();
        const Value start = value().isNull() ? Value(Clock::today()) : value();
        const Value chosen = form().desk().doForm("getdate", {start, true});
        if (!chosen.isNull())
            enter(chosen);
    });
}

InputBox& textBox(const QString& name, const Binding& binding)
{
    return *new InputBox(name, binding);
}

InputBox& dateBox(const QString& name, const Binding& binding)
{
    return textBox(name, binding);
}

InputBox& timeBox(const QString& name, const Binding& binding)
{
    InputBox& box = textBox(name, binding);
    // The constructor has already applied the format without isTime, so it is applied again, or a
    // text box would keep its growing width.
    box.m_format.isTime = true;
    box.applyFormat();
    return box;
}

InputBox& numBox(const QString& name, const Binding& binding, Mask mask)
{
    return textBox(name, binding).mask(mask);
}

InputBox& whgBox(const QString& name, const Binding& binding, Mask mask)
{
    return textBox(name, binding).mask(mask);
}

// Serves for gaining the focus as well as for losing it. While a popup is open, no reason counts
// as leaving.
bool leavesControl(const QFocusEvent& event)
{
    return event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::PopupFocusReason
           && event.reason() != Qt::MenuBarFocusReason && !QApplication::activePopupWidget();
}

} // namespace fondara

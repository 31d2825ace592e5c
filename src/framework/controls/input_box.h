#pragma once

#include "framework/controls/control.h"
#include "framework/controls/value_format.h"

#include <QLineEdit>

namespace fondara {

/// A box of limited length cuts what is typed or pasted by code units, and so could keep half of
/// a letter such as an emoji, which no store can hold: the half goes as soon as it comes.
void keepWholeLetters(QLineEdit& box);

/// A box of one line for a text, a number, an amount, a date or a time. What is typed is entered
/// when the clerk leaves it or gives a command; what cannot be read stays there, marked red.
class InputBox : public BoundControlOf<InputBox, QLineEdit>
{
public:
    InputBox(const QString& name, const Binding& binding);

    InputBox& mask(Mask mask);
    /// Shown after the number.
    InputBox& unit(const QString& unit) { return set(m_format.unit, unit); }
    /// Turns what is typed into capitals.
    InputBox& upperCase();
    /// A fixed width, for about so many digits.
    InputBox& chars(int count);
    /// For a text that is not bound to a field, whose width would say it.
    InputBox& limitedTo(int length);
    InputBox& password();
    InputBox& colour(std::function<QColor()> rule) { return set(m_colour, std::move(rule)); }
    InputBox& background(std::function<QColor()> rule)
    {
        return set(m_background, std::move(rule));
    }
    /// When the clerk comes into the box, by key or by mouse.
    InputBox& onFocus(std::function<void()> handler) { return set(m_onFocus, std::move(handler)); }
    /// While it takes input.
    InputBox& onDoubleClick(std::function<void()> handler)
    {
        return set(m_onDoubleClick, std::move(handler));
    }
    /// Enters each keystroke at once, as a search field needs.
    InputBox& live();

    bool hasInput() const override { return isModified(); }
    bool commit() override;
    void discardInput() override;
    bool isInvalid() const { return m_isInvalid; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    friend InputBox& timeBox(const QString& name, const Binding& binding);

    void attached() override;
    void bindingChanged() override;
    void showValue() override;
    void showColours();
    void applyFormat();
    bool takesDate() const;

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    ValueFormat m_format;
    int m_chars = 0;
    bool m_isInvalid = false;
    bool m_isNegative = false;
    QColor m_ruledColour;
    QColor m_ruledBackground;
    std::function<QColor()> m_colour;
    std::function<QColor()> m_background;
    std::function<void()> m_onFocus;
    std::function<void()> m_onDoubleClick;
};

/// Takes its mask from what it is bound to, whatever the type.
InputBox& textBox(const QString& name, const Binding& binding);
/// A double click enters today, and a right click or Alt+Down opens the calendar.
InputBox& dateBox(const QString& name, const Binding& binding);
/// A time of day, held as a text.
InputBox& timeBox(const QString& name, const Binding& binding);
InputBox& numBox(const QString& name, const Binding& binding, Mask mask = masks::number);
/// Red when negative.
InputBox& whgBox(const QString& name, const Binding& binding, Mask mask = masks::currency);

/// Whether the focus has left for another control, and not just for a menu or a message box.
bool leavesControl(const QFocusEvent& event);

} // namespace fondara

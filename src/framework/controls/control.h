#pragma once

#include "framework/controls/binding.h"

#include <QWidget>

namespace fondara {

class App;
class BaseForm;

using Rule = std::function<bool()>;

/// What every control of a form has besides being a widget. A control finds its form when that
/// opens, and asks its rules again on every refresh.
class Control
{
public:
    virtual ~Control();

    QWidget& widget() const { return m_widget; }
    /// A fault until the form has opened.
    BaseForm& form() const;
    App& app() const;

    void attach(BaseForm& form);
    void refresh();

    /// Something has been typed that is not in its field yet.
    virtual bool hasInput() const { return false; }
    /// Enters it; false when it is refused.
    virtual bool commit() { return true; }
    virtual void discardInput() {}
    /// Required, and empty.
    virtual bool isMissing() const { return false; }

protected:
    Control(QWidget& widget, const QString& name);

    bool isAttached() const { return m_form != nullptr; }
    /// Once, when the form is known.
    virtual void attached() {}
    virtual void showValue() {}
    /// False disables it, besides its own rule.
    virtual bool isUsable() const;

    /// The caption in the user's language, with its access key.
    QString translated(const QString& caption) const;
    /// Opens the caption editor, as a right click does.
    void renameCaption(const QString& caption);
    void followBoldSetting();

    Rule m_enabledIf;
    Rule m_visibleIf;
    QString m_toolTip;
    bool m_worksInViewMode = false;

private:
    QWidget& m_widget;
    BaseForm* m_form = nullptr;
    bool m_wasEnabled = true;
    bool m_wasVisible = true;
};

/// A control that shows, and as a rule edits, one value.
class BoundControl : public Control
{
public:
    Value value() const { return m_binding.value(); }
    /// The value before the clerk's last entry.
    const Value& oldVal() const { return m_oldVal; }
    /// Shows and edits something else from now on.
    void bind(Binding binding);

    bool isMissing() const override;

protected:
    BoundControl(QWidget& widget, const QString& name, Binding binding);

    const Binding& binding() const { return m_binding; }
    bool takesInput() const;
    void attached() override;
    virtual void bindingChanged() {}

    /// Takes the clerk's entry through the check into the binding, tells the form's handler and
    /// refreshes the form. False when the check refused it or a fault occurred.
    bool enter(const Value& value);

    Rule m_editableIf;
    Rule m_requiredIf;
    std::function<bool(const Value&)> m_check;
    std::function<void()> m_onChange;

private:
    Binding m_binding;
    Value m_oldVal;
};

/// Joins a Qt widget to a Control, with settings that chain.
template<class Self, class Widget, class Kind = Control>
class ControlOf : public Widget, public Kind
{
public:
    Self& enabledIf(Rule rule) { return set(this->m_enabledIf, std::move(rule)); }
    Self& visibleIf(Rule rule) { return set(this->m_visibleIf, std::move(rule)); }
    Self& tip(const QString& toolTip) { return set(this->m_toolTip, toolTip); }
    /// For a control that changes no data.
    Self& evenInViewMode() { return set(this->m_worksInViewMode, true); }
    /// Keeps a pointer to it for the form.
    Self& keptIn(Self*& pointer) { return set(pointer, static_cast<Self*>(this)); }

protected:
    template<class... More>
    explicit ControlOf(const QString& name, More&&... more)
        : Kind(static_cast<Widget&>(*this), name, std::forward<More>(more)...)
    {}

    template<class Member, class Content>
    Self& set(Member& member, Content&& content)
    {
        member = std::forward<Content>(content);
        return static_cast<Self&>(*this);
    }
};

template<class Self, class Widget>
class BoundControlOf : public ControlOf<Self, Widget, BoundControl>
{
public:
    Self& editableIf(Rule rule) { return this->set(this->m_editableIf, std::move(rule)); }
    Self& readOnly()
    {
        return editableIf([] { return false; });
    }
    /// The form does not save while this is empty or 0.
    Self& required(Rule when = [] { return true; })
    {
        return this->set(this->m_requiredIf, std::move(when));
    }
    /// Sees the new value before it is entered. It may show a message; false keeps the old value.
    Self& check(std::function<bool(const Value&)> accepts)
    {
        return this->set(this->m_check, std::move(accepts));
    }
    /// After the clerk has entered another value. The form is refreshed afterwards.
    Self& onChange(std::function<void()> handler)
    {
        return this->set(this->m_onChange, std::move(handler));
    }

protected:
    using ControlOf<Self, Widget, BoundControl>::ControlOf;
};

} // namespace fondara

/*
 * Ties a widget to its form, applies its rules on each refresh and carries the user's entry into
 * the binding. attach() has to come first, since form() and app() throw until then. An entry
 * passes the check, is stored, is reported to the form and the change handler, and ends in a
 * refresh of the form, so that rules depending on the new value are asked again.
 */
#include "framework/controls/control.h"

#include "framework/base_form.h"
#include "framework/style.h"

#include <QAbstractButton>

namespace fondara {

Control::Control(QWidget& widget, const QString& name) : m_widget(widget)
{
    widget.setObjectName(name);
}

Control::~Control() = default;

BaseForm& Control::form() const
{
    if (!m_form)
        throw std::logic_error(m_widget.objectName().toStdString() + " is on no open form");
    return *m_form;
}

App& Control::app() const
{
    return form().app();
}

void Control::attach(BaseForm& form)
{
    // A control stays with its first form, and attached() runs only once.
    if (m_form)
        return;
    m_form = &form;
    if (!m_toolTip.isEmpty())
        m_widget.setToolTip(app().getCaption(m_toolTip));
    // Comes last because overrides already use form() and app().
    attached();
}

bool Control::isUsable() const
{
    return m_worksInViewMode || !form().viewModus;
}

void Control::refresh()
{
    // Only a change is passed on, so that a form may also enable or hide a control by hand.
    const bool enabled = isUsable() && (!m_enabledIf || m_enabledIf());
    // The exchange stores the new answer and yields the previous one. If the form disables a
    // control by hand while its rule stays true, nothing happens here; once the rule turns false
    // and then true again, the control is enabled.
    if (std::exchange(m_wasEnabled, enabled) != enabled)
        m_widget.setEnabled(enabled);
    const bool visible = !m_visibleIf || m_visibleIf();
    if (std::exchange(m_wasVisible, visible) != visible)
        m_widget.setVisible(visible);
    showValue();
}

QString Control::translated(const QString& caption) const
{
    // Texts kept by renameCaption(), under the untranslated caption; they take precedence over
    // getCaption().
    const QVariant renamed = m_widget.property("renamed").toHash().value(caption);
    return withAccessKey(renamed.isValid() ? renamed.toString() : app().getCaption(caption));
}

void Control::renameCaption(const QString& caption)
{
    // Any user may rename for everybody, but not somebody who has not logged in.
    if (app().nUserID <= 0 || app().nApplPhase == StartPhase::Identified)
        return;
    const auto* button = qobject_cast<QAbstractButton*>(&m_widget);
    if (caption.isEmpty() && (!button || button->icon().isNull()))
        return;
    form().desk().run([&] {
        const QString shown = form().desk().doForm("editcaption", {caption}).as<QString>();
        // Very short captions are never looked up, so the control itself keeps their new text.
        if (!shown.isEmpty()) {
            QVariantHash renamed = m_widget.property("renamed").toHash();
            // Once getCaption() itself gives the new text, the control's own copy is dropped so
            // that it cannot hide a later change.
            if (shown == app().getCaption(caption))
                renamed.remove(caption);
            else
                renamed[caption] = shown;
            m_widget.setProperty("renamed", renamed);
        }
        form().refresh();
    });
}

void Control::followBoldSetting()
{
    if (!app().plFontBold)
        return;
    QFont font = m_widget.font();
    font.setBold(true);
    m_widget.setFont(font);
}

BoundControl::BoundControl(QWidget& widget, const QString& name, Binding binding)
    : Control(widget, name)
    , m_binding(std::move(binding))
{}

void BoundControl::attached()
{
    // An override must call this too, or the binding stays unresolved.
    m_binding.resolve(form().defaultCursor());
}

void BoundControl::bind(Binding binding)
{
    m_binding = std::move(binding);
    bindingChanged();
    // Before the form opens, resolving is left to attached().
    if (isAttached()) {
        m_binding.resolve(form().defaultCursor());
        // Text typed for the previous field must not end up in the new one.
        discardInput();
        refresh();
    }
}

bool BoundControl::takesInput() const
{
    return m_binding.isWritable() && (!m_editableIf || m_editableIf());
}

bool BoundControl::isMissing() const
{
    // A form without a current row has nothing to complete.
    return m_requiredIf && m_binding.isWritable() && m_requiredIf() && value().isEmpty();
}

bool BoundControl::enter(const Value& entered)
{
    bool accepted = false;
    const auto work = [&] {
        // An unchanged value counts as accepted without check, handler or edit mark. With 5
        // stored, entering 5 gives true at once; entering 6 against a check that refuses gives
        // false, and the refresh shows 5 again.
        accepted = entered == value();
        if (!accepted && m_binding.isWritable() && (!m_check || m_check(entered))) {
            // Taken before the new value is stored, so that the change handler can compare the two
            // through oldVal().
            m_oldVal = value();
            m_binding.setValue(entered);
            if (m_binding.cursor())
                form().noteEdited(*m_binding.cursor());
            if (m_onChange)
                m_onChange();
            accepted = true;
        }
        // The change handler may have closed the form.
        if (!form().isClosed())
            form().refresh();
    };
    // On a closed form nothing is entered and the result is false.
    if (form().isClosed() || form().desk().run(work))
        return accepted;
    // After a failed run the control goes back to showing what the binding holds.
    form().desk().run([this] { showValue(); });
    return false;
}

} // namespace fondara

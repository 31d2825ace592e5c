/*
 * Shows a translated caption or a computed text, set anew at each showValue(). Through describe()
 * a label becomes the buddy of a control and filters its events, so that it appears and vanishes
 * with it.
 */
#include "framework/controls/label.h"

#include "framework/layout.h"
#include "framework/style.h"
#include "shell/logic/app.h"

#include <QEvent>
#include <QRegularExpression>

namespace fondara {

Label::Label(const QString& name, QString caption)
    : ControlOf(name)
    , m_caption([caption = std::move(caption)] { return caption; })
{
    setTextFormat(Qt::PlainText);
}

Label& Label::captionFrom(std::function<QString()> caption)
{
    return set(m_caption, std::move(caption));
}

Label& Label::bold()
{
    QFont heavy = font();
    heavy.setBold(true);
    setFont(heavy);
    return *this;
}

Label& Label::wrapped()
{
    setWordWrap(true);
    return *this;
}

void Label::describe(QWidget* control)
{
    // A null control or another label is passed over, and this label then stays without a buddy.
    if (!control || dynamic_cast<Label*>(control))
        return;
    setBuddy(control);
    control->installEventFilter(this);
}

bool Label::eventFilter(QObject*, QEvent* event)
{
    // These two events tell of the control's own state, even while the page around it is hidden.
    // The label's own condition can still keep it hidden.
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        setVisible(event->type() == QEvent::ShowToParent && (!m_visibleIf || m_visibleIf()));
    // False lets the control handle the event itself.
    return false;
}

void Label::showValue()
{
    // Qt reads an access key only in the text of a label that has a control.
    static const QRegularExpression accessKey("&(.)");
    const QString marked = m_text ? withAccessKey(m_text()) : translated(m_caption());
    // Drops the mark and keeps the letter: "&Name" gives "Name", and "&&" gives a single "&".
    const QString plain = QString(marked).replace(accessKey, "\\1");
    setText(buddy() ? marked : plain);
    if (buddy())
        buddy()->setAccessibleName(plain);
    if (m_colour) {
        QPalette coloured = palette();
        // A rule that gives an invalid colour falls back to the normal text colour, which also
        // undoes an earlier one.
        coloured.setColor(QPalette::WindowText, m_colour().isValid() ? m_colour() : colours::text);
        setPalette(coloured);
    }
}

void Label::contextMenuEvent(QContextMenuEvent*)
{
    if (!m_text)
        renameCaption(m_caption());
}

Label& label(const QString& caption)
{
    return label({}, caption);
}

Label& label(const QString& name, const QString& caption)
{
    return *new Label(name, caption);
}

GroupBox::GroupBox(QString heading) : ControlOf(QString()), m_heading(std::move(heading)) {}

void GroupBox::showValue()
{
    setTitle(translated(m_heading));
}

Panel& panel(const QString& name, const Item& content)
{
    auto* holder = new Panel(name);
    content.fill(holder);
    return *holder;
}

} // namespace fondara

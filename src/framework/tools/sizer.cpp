/*
 * Resizes the window around a form by a corner grip or a menu of percentages, and fits the form's
 * font to the new size. The event filter notes the room and the font size at the first showing,
 * and later sizes are measured against these. During a drag only the window changes; the font
 * follows on release.
 */
#include "framework/tools/sizer.h"

#include "framework/base_form.h"
#include "framework/shortcut_menu.h"

#include <QContextMenuEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QStyle>
#include <QStyleOptionSizeGrip>
#include <QStylePainter>

namespace fondara {

Sizer::Sizer(BaseForm& form) : ControlOf("sizer")
{
    setParent(&form);
    setFixedSize(14, 14);
    setCursor(Qt::SizeFDiagCursor);
    form.installEventFilter(this);
}

double Sizer::fontFactor(double w, double h)
{
    // Half the width and half the height give 2.5 / 4 = 0.625 and 2 / 3 = 0.667, and the smaller
    // one counts. Growth in one direction alone leaves the factor at 1.
    return std::min(h > 1 ? h : (2 * h + 1) / 3, w > 1 ? w : (3 * w + 1) / 4);
}

void Sizer::sizeTo(int percent)
{
    resizeForm(m_reference * (percent / 100.0));
}

/// What the window has for the form: the size of the scroll area that the form lies in.
QSize Sizer::room() const
{
    return form().parentWidget()->parentWidget()->size();
}

/// Below what its layout needs, the form scrolls inside its window.
void Sizer::resizeForm(QSize wanted)
{
    QWidget* frame = &form();
    while (frame->parentWidget() && !qobject_cast<QMdiSubWindow*>(frame))
        frame = frame->parentWidget();
    // The wanted size is meant for the scroll area, so whatever the window has around it is added
    // again.
    const QSize border = frame->size() - room();
    // Half the reference size is the least: 400 x 300 for a form first shown at 800 x 600.
    frame->resize(wanted.expandedTo(m_reference / 2) + border);
    frmResize();
}

void Sizer::frmResize()
{
    move(form().width() - width(), form().height() - height());
    raise();
    // An empty reference would also mean a division by zero below.
    if (m_dragStart || m_reference.isEmpty())
        return;
    const QSizeF now = room();
    const double factor =
        fontFactor(now.width() / m_reference.width(), now.height() / m_reference.height());
    QFont font = form().font();
    // Worked out from the reference size and not from the present font, so that repeated resizing
    // adds up no rounding: 10 points at 1.15 are 11.5.
    font.setPointSizeF(m_referencePoints * (fontSizing ? factor : 1));
    form().setFont(font);
}

bool Sizer::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Show && m_reference.isEmpty()) {
        m_reference = room();
        m_referencePoints = form().font().pointSizeF();
    }
    if (isAttached() && (event->type() == QEvent::Show || event->type() == QEvent::Resize))
        frmResize();
    return false;
}

void Sizer::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionSizeGrip option;
    option.initFrom(this);
    option.corner = Qt::BottomRightCorner;
    painter.drawControl(QStyle::CE_SizeGrip, option);
}

void Sizer::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragStart = event->globalPosition().toPoint();
        m_sizeAtDragStart = room();
    }
}

void Sizer::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragStart) {
        // Global positions, because the grip itself moves along with the corner.
        const QPoint moved = event->globalPosition().toPoint() - *m_dragStart;
        resizeForm(m_sizeAtDragStart + QSize(moved.x(), moved.y()));
    }
}

void Sizer::mouseReleaseEvent(QMouseEvent* event)
{
    mouseMoveEvent(event);
    // Must come before frmResize, which leaves the font alone while a drag start is set.
    m_dragStart.reset();
    frmResize();
}

void Sizer::contextMenuEvent(QContextMenuEvent*)
{
    std::vector<ShortcutEntry> entries;
    for (const QString& entry : sizeMenuText.split(u';', Qt::SkipEmptyParts)) {
        // "80=prompt" gives 80 and "prompt". An entry without "=" is a prompt as a whole and has
        // the number 0, which resizes nothing.
        const QString prompt = entry.mid(entry.indexOf(u'=') + 1);
        entries.push_back({entry.section(u'=', 0, 0).toInt(), prompt == "\\-" ? "" : prompt});
    }
    form().desk().run([&] {
        if (const int percent = shortcutMenu(*this, entries); percent > 0)
            sizeTo(percent);
    });
}

} // namespace fondara

/*
 * Supplies separators, icons and a picture widget on which a rectangle can be drawn. Painting and
 * mouse selection both get the picture's place from fittedRect(), so the band matches what is
 * seen. The band is kept in widget pixels while the mouse moves, and selection() converts it to
 * picture pixels only when asked.
 */
#include "framework/controls/decoration.h"

#include "framework/style.h"

#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

#include <cmath>

namespace fondara {

QFrame& line(Qt::Orientation orientation)
{
    auto* frame = new QFrame;
    frame->setFrameStyle((orientation == Qt::Horizontal ? QFrame::HLine : QFrame::VLine)
                         | int(QFrame::Plain));
    // A plain frame is drawn in the palette's WindowText colour.
    QPalette palette = frame->palette();
    palette.setColor(QPalette::WindowText, colours::border);
    frame->setPalette(palette);
    return *frame;
}

QWidget& picture(const QIcon& icon)
{
    constexpr QSize size{22, 22};
    auto* holder = new QLabel;
    holder->setPixmap(icon.pixmap(size));
    holder->setFixedSize(size);
    return *holder;
}

Image::Image(const QString& name, const QPixmap& picture) : m_picture(picture)
{
    setObjectName(name);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void Image::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    m_notice.clear();
    // Noted before the band is cleared, so the handler runs only if a selection was lost. It is
    // called last and finds the new picture and an empty selection.
    const bool hadSelection = !m_band.isEmpty();
    m_band = {};
    update();
    if (hadSelection && m_selectionChanged)
        m_selectionChanged();
}

void Image::showFile(const QString& file, const QString& unreadable)
{
    const QPixmap picture = file.isEmpty() ? QPixmap() : QPixmap(file);
    setPicture(picture);
    // Set after setPicture(), which clears the notice.
    if (!file.isEmpty() && picture.isNull())
        m_notice = unreadable;
}

void Image::allowSelection(std::function<void()> changed)
{
    // An empty handler leaves drawing off, as the mouse events test for it.
    m_selectionChanged = std::move(changed);
    setCursor(Qt::CrossCursor);
}

QRect Image::shownRect() const
{
    return fittedRect(rect(), m_picture.size());
}

QRect Image::selection() const
{
    const QRect shown = shownRect();
    if (m_band.isEmpty() || shown.isEmpty())
        return {};
    // One scale serves both axes because the proportions are kept. A 1000 x 500 picture in a 500 x
    // 400 widget is shown 500 x 250 at (0, 75), scale 2; a 20 x 10 band at (10, 85) becomes 40 x
    // 20 pixels at (20, 20).
    const double scale = double(m_picture.width()) / shown.width();
    // QRectF ends at left plus width, where QRect ends one pixel earlier; hence the 1 taken off
    // again below.
    const QRectF band = QRectF(m_band.translated(-shown.topLeft()));
    const QRect picked(
        QPoint(int(std::floor(band.left() * scale)), int(std::floor(band.top() * scale))),
        QPoint(int(std::ceil(band.right() * scale)) - 1,
               int(std::ceil(band.bottom() * scale)) - 1));
    // Edges are rounded outwards, so the result can reach past the picture and is cut back.
    return picked.intersected(m_picture.rect());
}

void Image::mousePressEvent(QMouseEvent* event)
{
    if (!m_selectionChanged || event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_origin = event->position().toPoint();
    drawTo(m_origin);
}

void Image::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_selectionChanged || !(event->buttons() & Qt::LeftButton))
        return QWidget::mouseMoveEvent(event);
    drawTo(event->position().toPoint());
}

void Image::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_selectionChanged || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    // The handler runs once per drag, after the band has its final corner, and not while the mouse
    // moves.
    drawTo(event->position().toPoint());
    m_selectionChanged();
}

void Image::drawTo(QPoint corner)
{
    // Normalizing allows a drag in any direction. Both corners belong to the band, so a mere click
    // on the picture selects one widget pixel; a drag wholly outside it gives an empty band.
    m_band = QRect(m_origin, corner).normalized().intersected(shownRect());
    update();
}

void Image::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintFitted(painter, rect(), m_picture);
    if (m_picture.isNull() && !m_notice.isEmpty())
        painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
                         m_notice);
    if (m_band.isEmpty())
        return;
    painter.setPen(QPen(colours::accent, 2, Qt::DashLine));
    painter.setBrush(QColor(255, 255, 255, 60));
    // The outline covers one pixel more than the given width and height.
    painter.drawRect(m_band.adjusted(0, 0, -1, -1));
}

QRect fittedRect(const QRect& room, const QSize& picture)
{
    // selection() relies on this empty result to avoid dividing by a width of 0.
    if (picture.isEmpty())
        return {};
    return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                               picture.scaled(room.size(), Qt::KeepAspectRatio), room);
}

void paintFitted(QPainter& painter, const QRect& room, const QPixmap& picture)
{
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!picture.isNull())
        painter.drawPixmap(fittedRect(room, picture.size()), picture);
}

} // namespace fondara

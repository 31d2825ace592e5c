#include "framework/controls/decoration.h"

#include "framework/style.h"

#include <QIcon>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

namespace fondara {

QFrame& line(Qt::Orientation orientation)
{
    auto* frame = new QFrame;
    frame->setFrameStyle((orientation == Qt::Horizontal ? QFrame::HLine : QFrame::VLine)
                         | int(QFrame::Plain));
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
    update();
}

void Image::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintFitted(painter, rect(), m_picture);
}

void paintFitted(QPainter& painter, const QRect& room, const QPixmap& picture)
{
    const QSize size = picture.size().scaled(room.size(), Qt::KeepAspectRatio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!picture.isNull())
        painter.drawPixmap(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, room),
                           picture);
}

} // namespace fondara

#pragma once

#include <QFrame>
#include <QPixmap>

namespace fondara {

/// A separator.
QFrame& line(Qt::Orientation orientation = Qt::Horizontal);

/// An icon in the size that it has on a toolbar.
QWidget& picture(const QIcon& icon);

/// A picture that fills its room and keeps its proportions.
class Image : public QWidget
{
public:
    explicit Image(const QString& name, const QPixmap& picture = {});

    const QPixmap& picture() const { return m_picture; }
    void setPicture(const QPixmap& picture);

private:
    void paintEvent(QPaintEvent*) override;

    QPixmap m_picture;
};

void paintFitted(QPainter& painter, const QRect& room, const QPixmap& picture);

} // namespace fondara

#pragma once

#include <QFrame>
#include <QPixmap>

#include <functional>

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
    /// Also forgets the rectangle drawn on the last one.
    void setPicture(const QPixmap& picture);
    /// The picture in `file`, or none for an empty name. Where the file cannot be read, the
    /// notice `unreadable` stands in its place.
    void showFile(const QString& file, const QString& unreadable);
    /// What is written in the picture's place while there is none; empty for nothing.
    const QString& notice() const { return m_notice; }

    /// Lets the clerk draw a rectangle over the picture with the mouse; `changed` follows.
    void allowSelection(std::function<void()> changed);
    /// The rectangle drawn, in the picture's own pixels; empty without one.
    QRect selection() const;

private:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    /// Where the picture is painted.
    QRect shownRect() const;
    void drawTo(QPoint corner);

    QPixmap m_picture;
    QString m_notice;
    std::function<void()> m_selectionChanged;
    QPoint m_origin;
    QRect m_band; ///< in the widget's pixels, within the picture
};

/// Where a picture of that size fills the room and keeps its proportions; empty without one.
QRect fittedRect(const QRect& room, const QSize& picture);
void paintFitted(QPainter& painter, const QRect& room, const QPixmap& picture);

} // namespace fondara

#pragma once

#include <QWidget>

#include <functional>

namespace fondara {

class Design;

/// The bands of a layout one below the other, each under a strip with its name, at the width of
/// the page. The mouse chooses, moves and sizes an element, and drags the lower edge of a band;
/// the arrow keys move the chosen element by a millimetre, and with Shift they size it. Page
/// down and up go through the bands and their elements, and Delete removes the chosen element.
class BandCanvas : public QWidget
{
public:
    /// Work goes through `run`, which catches its faults.
    BandCanvas(Design& design, std::function<void(const std::function<void()>&)> run);

    /// Pixels per millimetre.
    double scale() const { return m_scale; }
    void setScale(double scale);

    /// Where a spot of a band, in millimetres from its top left corner, is shown.
    QPoint pointAt(int band, QPointF millimetres) const;
    /// The middle of the lower edge of a band, which the mouse drags.
    QPoint lowerEdge(int band) const;

    /// Follows the layout after a change.
    void layoutChanged();

    QSize sizeHint() const override;

    /// Around the bands.
    static constexpr int margin = 10;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    enum class Drag { None, Move, Size, BandHeight };
    struct Hit
    {
        Drag drag = Drag::None;
        int band = -1;
        int element = -1;
    };

    static constexpr int stripHeight = 18;
    static constexpr int handle = 7;

    int stripTop(int band) const;
    int bodyTop(int band) const { return stripTop(band) + stripHeight; }
    int bodyBottom(int band) const;
    QRectF elementRect(int band, int element) const;
    QRect handleRect(int band, int element) const;
    Hit hitAt(QPoint point) const;
    void paintBand(QPainter& painter, int band) const;
    void paintElement(QPainter& painter, int band, int element) const;
    void paintChoice(QPainter& painter) const;
    void follow(QPoint point);
    void moveBy(double dx, double dy, bool sizes);

    Design& m_design;
    std::function<void(const std::function<void()>&)> m_run;
    double m_scale = 3;
    Hit m_drag;
    QPoint m_pressedAt;
    QRectF m_startRect;       ///< the element's, in millimetres
    double m_startHeight = 0; ///< the band's
};

} // namespace fondara

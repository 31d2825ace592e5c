#pragma once

#include <QWidget>

namespace fondara {

/// A slider from 0 to `max` with tick marks, a label while it is dragged, and a marker of where
/// playing started.
class FpSlider : public QWidget
{
public:
    explicit FpSlider(const QString& name);

    int max = 10000;
    int tickFrequency = 2000;

    /// Chosen by dragging, or the start of the last makeStart.
    int wert() const { return m_wert; }
    bool isDragged() const { return m_isDragged; }
    bool isPlaying() const { return m_isPlaying; }
    /// The lowest start since the last stop; -1 when stopped.
    int startPos() const { return m_startPos; }

    /// Draws the bar up to `value`, and leaves `wert` alone.
    void showValue(int value);
    void makeStart(int startPos);
    void makePause();
    void makeStop();

    int barWidth() const { return xOf(m_shown); }
    /// Where the tick marks stand that lie inside the scale; there are at most 20.
    std::vector<int> ticks() const;
    /// `wert` in thousands.
    QString labelText() const;

    QSize sizeHint() const override { return {220, 34}; }

private:
    int trackWidth() const;
    int xOf(int value) const;
    void dragTo(int x);

    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    int m_wert = 0;
    int m_shown = 0;
    int m_startPos = -1;
    bool m_isDragged = false;
    bool m_isPlaying = false;
};

} // namespace fondara

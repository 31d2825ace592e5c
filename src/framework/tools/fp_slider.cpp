/*
 * Draws a value bar on a track inset by a margin and turns mouse positions on it back into values.
 * The drawn value and the chosen one are separate: showValue changes the first, makeStart the
 * second, and dragging sets both. All three mouse handlers meet in mouseMoveEvent, which calls
 * dragTo as long as the drag flag is set.
 */
#include "framework/tools/fp_slider.h"

#include "base/mask.h"
#include "framework/style.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace fondara {

namespace {

constexpr int margin = 10;
constexpr int mostTicks = 20;
constexpr int barHeight = 18;

} // namespace

FpSlider::FpSlider(const QString& name)
{
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

int FpSlider::trackWidth() const
{
    return std::max(1, width() - 2 * margin);
}

int FpSlider::xOf(int value) const
{
    // With a width of 220 the track is 200 wide, so 5000 of 10000 lands at 10 + 100 = 110. The
    // 64-bit product keeps large values from overflowing, and a `max` of 0 gives the left margin
    // instead of a division by zero.
    return margin + (max > 0 ? int(qint64(std::clamp(value, 0, max)) * trackWidth() / max) : 0);
}

void FpSlider::showValue(int value)
{
    // A value that arrives during a drag is dropped, so the bar stays under the mouse.
    if (!m_isDragged)
        m_shown = value;
    update();
}

void FpSlider::makeStart(int startPos)
{
    m_wert = startPos;
    // Starts at 3000, 1000 and 2000 leave the marker at 1000; the negative value stands for no
    // start yet.
    m_startPos = m_startPos < 0 ? startPos : std::min(m_startPos, startPos);
    m_isPlaying = true;
    update();
}

void FpSlider::makePause()
{
    m_isPlaying = false;
    update();
}

void FpSlider::makeStop()
{
    m_startPos = -1;
    makePause();
}

std::vector<int> FpSlider::ticks() const
{
    std::vector<int> places;
    // The 64-bit test comes before the plain product in the body, which therefore stays within
    // `max`.
    for (int n = 1; n <= mostTicks && tickFrequency > 0 && n * qint64(tickFrequency) <= max; ++n)
        places.push_back(xOf(n * tickFrequency));
    return places;
}

QString FpSlider::labelText() const
{
    return Mask("999.9").format(Decimal::fromUnits(m_wert).dividedRounded(1000_dec));
}

void FpSlider::dragTo(int x)
{
    // The inverse of xOf, rounded down: x = 110 on a 200 pixel track gives 100 * 10000 / 200 =
    // 5000.
    m_shown = m_wert = int(qint64(std::clamp(x - margin, 0, trackWidth())) * max / trackWidth());
    update();
}

void FpSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int top = (height() - barHeight) / 2;
    painter.fillRect(margin, top, trackWidth(), barHeight, colours::line);
    painter.fillRect(0, top, barWidth(), barHeight, colours::accent);
    if (m_isPlaying)
        painter.fillRect(0, top + barHeight, xOf(m_startPos), 3, colours::negative);
    for (const int x : ticks())
        painter.fillRect(x - 1, top, 1, barHeight / 3, colours::border);
    if (m_isDragged) {
        const QRect place(std::max(0, barWidth() - 40), top, 38, barHeight);
        painter.fillRect(place, colours::accent);
        painter.setPen(Qt::white);
        painter.drawText(place, Qt::AlignRight | Qt::AlignVCenter, labelText());
    }
}

void FpSlider::mousePressEvent(QMouseEvent* event)
{
    m_isDragged = event->button() == Qt::LeftButton;
    mouseMoveEvent(event);
}

void FpSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (m_isDragged)
        dragTo(event->pos().x());
}

void FpSlider::mouseReleaseEvent(QMouseEvent* event)
{
    // The place of release still counts, so the flag is cleared only afterwards.
    mouseMoveEvent(event);
    m_isDragged = false;
}

} // namespace fondara

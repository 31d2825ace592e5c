/*
 * Draws a report layout as a column of bands, each a caption strip above a white body, and lets
 * mouse and keyboard change it. Layout values are millimetres; m_scale turns them into pixels, and
 * painting and hit testing share the same rectangle methods, so what is seen is what is grabbed.
 * The chosen band and element live in the Design, while the canvas keeps only the state of a drag.
 * A press records the hit and begins a gesture, moves change the gesture's layout through
 * follow(), and the release ends it. Changes by mouse and keys run inside the function m_run given
 * to the constructor.
 */
#include "evaluations/ui/designer/band_canvas.h"

#include "evaluations/ui/designer/design.h"

#include <QKeyEvent>
#include <QPainter>

#include <cmath>

namespace fondara {

using namespace report;

namespace {

/// What the mouse places lands on half millimetres.
double snapped(double millimetres)
{
    // 3.3 becomes 6.6, rounds to 7 and gives 3.5; 3.2 gives 3.0.
    return std::round(millimetres * 2) / 2;
}

// A point is 1/72 inch and an inch 25.4 mm, so 12 points are about 4.23 mm.
constexpr double pointInMm = 25.4 / 72;

QColor fieldColour()
{
    return {20, 60, 150};
}

} // namespace

BandCanvas::BandCanvas(Design& design, std::function<void(const std::function<void()>&)> run)
    : m_design(design)
    , m_run(std::move(run))
{
    setObjectName("canvas");
    // Without a focus policy the arrow keys would not reach the canvas; this one takes focus by
    // click and by Tab.
    setFocusPolicy(Qt::StrongFocus);
    // Qt otherwise reports moves only while a button is down, and the cursor shape has to change
    // before the press.
    setMouseTracking(true);
    setAutoFillBackground(true);
    layoutChanged();
}

void BandCanvas::setScale(double scale)
{
    m_scale = scale;
    layoutChanged();
}

void BandCanvas::layoutChanged()
{
    // The size is derived from the bands and the scale, so this has to run after each change of
    // either. update() is still needed, because a change that keeps the size would not repaint by
    // itself.
    setFixedSize(sizeHint());
    update();
}

QSize BandCanvas::sizeHint() const
{
    const Layout& layout = m_design.layout();
    const int width = int(bandWidth(layout) * m_scale) + 2 * margin;
    const int bands = int(layout.bands.size());
    // Without bands only the margin remains, as there is no last band to ask.
    return {width, (bands ? bodyBottom(bands - 1) : 0) + margin};
}

int BandCanvas::stripTop(int band) const
{
    // Positions build on the band before: a taller body moves the next strip down. Four pixels
    // separate the two.
    return band == 0 ? margin : bodyBottom(band - 1) + 4;
}

int BandCanvas::bodyBottom(int band) const
{
    // A height of 20.3 mm at scale 3 is 60.9 and becomes 61 pixels.
    return bodyTop(band) + int(std::lround(m_design.layout().bands[band].height * m_scale));
}

QPoint BandCanvas::pointAt(int band, QPointF millimetres) const
{
    return {margin + int(std::lround(millimetres.x() * m_scale)),
            bodyTop(band) + int(std::lround(millimetres.y() * m_scale))};
}

QPoint BandCanvas::lowerEdge(int band) const
{
    // Lies on the edge that hitAt() takes for changing the band's height.
    return {width() / 2, bodyBottom(band)};
}

QRectF BandCanvas::elementRect(int band, int element) const
{
    // Both indexes must be valid; nothing is checked here. The result keeps fractions of a pixel,
    // unlike the whole pixels of pointAt().
    const Element& shown = m_design.layout().bands[band].elements[element];
    return QRectF(margin + shown.x * m_scale, bodyTop(band) + shown.y * m_scale,
                  shown.width * m_scale, shown.height * m_scale);
}

QRect BandCanvas::handleRect(int band, int element) const
{
    // Centred on the lower right corner, so part of the handle lies outside the element.
    const QPointF corner = elementRect(band, element).bottomRight();
    return QRect(int(corner.x()) - handle / 2, int(corner.y()) - handle / 2, handle, handle);
}

BandCanvas::Hit BandCanvas::hitAt(QPoint point) const
{
    const Layout& layout = m_design.layout();
    // The handle is tested first, because it overlaps its element and may lie over the band's
    // edge. Two more pixels on each side make it easier to catch.
    if (m_design.element()
        && handleRect(m_design.bandIndex(), m_design.elementIndex())
               .adjusted(-2, -2, 2, 2)
               .contains(point))
        return {Drag::Size, m_design.bandIndex(), m_design.elementIndex()};
    for (int band = 0; band < int(layout.bands.size()); ++band) {
        // The zone below a body is 3 pixels deep and the next strip starts after 4. With a body
        // ending at 100 this band reaches to 103 and the next begins at 104, so no point belongs
        // to two bands.
        if (point.y() < stripTop(band) || point.y() > bodyBottom(band) + 3)
            continue;
        // The lower edge before the elements, which often reach down to it.
        if (std::abs(point.y() - bodyBottom(band)) <= 3)
            return {Drag::BandHeight, band};
        // The topmost element is the last one painted.
        for (int element = int(layout.bands[band].elements.size()) - 1; element >= 0; --element) {
            // A line is as thin as its pen; it is taken a little wider.
            if (elementRect(band, element).adjusted(-3, -3, 3, 3).contains(point))
                return {Drag::Move, band, element};
        }
        // The strip or an empty place in the body: the band can be chosen, but there is nothing to
        // drag.
        return {Drag::None, band};
    }
    // Outside all bands; mousePressEvent() recognises this by the negative band.
    return {};
}

void BandCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Mid));
    for (int band = 0; band < int(m_design.layout().bands.size()); ++band)
        paintBand(painter, band);
    // Over the edges of the band, so that the handle can be seen and grabbed there.
    paintChoice(painter);
}

void BandCanvas::paintBand(QPainter& painter, int band) const
{
    const Layout& layout = m_design.layout();
    const Band& shown = layout.bands[band];
    const int width = int(bandWidth(layout) * m_scale);
    const bool isChosen = band == m_design.bandIndex();

    const QRect strip(margin, stripTop(band), width, stripHeight);
    painter.fillRect(strip, isChosen ? palette().color(QPalette::Highlight)
                                     : palette().color(QPalette::Button));
    painter.setPen(isChosen ? palette().color(QPalette::HighlightedText)
                            : palette().color(QPalette::ButtonText));
    painter.setFont(font());
    painter.drawText(strip.adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     bandCaption(layout, shown));
    // The German locale writes a decimal comma, so 12.5 appears as 12,5 mm.
    painter.drawText(strip.adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignRight,
                     QString("%1 mm").arg(QLocale(QLocale::German).toString(shown.height, 'f', 1)));

    const QRect body(margin, bodyTop(band), width, bodyBottom(band) - bodyTop(band));
    painter.fillRect(body, Qt::white);
    // A centimetre grid, faint, to place by.
    painter.setPen(QPen(QColor(225, 228, 235), 0));
    // Starts at 10 mm and stops short of the right edge: a width of 190 mm has lines from 10 to
    // 180.
    for (double x = 10; x < bandWidth(layout); x += 10)
        painter.drawLine(QPointF(body.left() + x * m_scale, body.top()),
                         QPointF(body.left() + x * m_scale, body.bottom()));
    // Elements reaching beyond the band are cut off at its body. The clip is one pixel larger to
    // the right and below, so that borders lying on these edges remain visible. It is undone
    // before the dashed lower edge is drawn.
    painter.save();
    painter.setClipRect(body.adjusted(0, 0, 1, 1));
    for (int element = 0; element < int(shown.elements.size()); ++element)
        paintElement(painter, band, element);
    painter.restore();
    painter.setPen(QPen(palette().color(QPalette::Dark), 1, Qt::DashLine));
    painter.drawLine(body.bottomLeft(), body.bottomRight());
}

void BandCanvas::paintElement(QPainter& painter, int band, int element) const
{
    const Element& shown = m_design.layout().bands[band].elements[element];
    const QRectF area = elementRect(band, element);
    // At small scales a thin pen would fall below a pixel, so one pixel is the least.
    const double pen = std::max(1.0, shown.penWidth * m_scale);

    QFont font(shown.font.family);
    // At scale 4 a 12 point font is 16.9 and becomes 17 pixels. Qt needs a pixel size above 0,
    // hence the lower limit of 1.
    font.setPixelSize(std::max(1, int(std::lround(shown.font.size * pointInMm * m_scale))));
    font.setBold(shown.font.bold);
    font.setItalic(shown.font.italic);
    font.setUnderline(shown.font.underline);
    const int align = Qt::AlignVCenter
                      | (shown.align == Align::Right    ? Qt::AlignRight
                         : shown.align == Align::Center ? Qt::AlignHCenter
                                                        : Qt::AlignLeft);
    switch (shown.kind) {
    case ElementKind::Text:
    case ElementKind::Field:
        // Width 0 is a cosmetic pen in Qt, one pixel wide whatever the scale.
        painter.setPen(QPen(QColor(200, 200, 200), 0, Qt::DotLine));
        painter.drawRect(area);
        painter.setFont(font);
        painter.setPen(shown.kind == ElementKind::Field ? fieldColour() : QColor(Qt::black));
        painter.drawText(area.adjusted(1, 0, -1, 0), align | Qt::TextSingleLine,
                         shown.kind == ElementKind::Field ? "[" + shown.content + "]"
                                                          : shown.content);
        break;
    case ElementKind::Line:
        painter.setPen(QPen(Qt::black, pen));
        // The line is the diagonal of its rectangle: height 0 makes it horizontal, width 0
        // vertical. This is why resizing allows 0 for lines.
        painter.drawLine(area.topLeft(), area.bottomRight());
        break;
    // Its outline is drawn after the switch, together with the border other kinds may have.
    case ElementKind::Box:
        break;
    case ElementKind::Picture:
        if (shown.picture.isNull()) {
            painter.setPen(QPen(Qt::gray, 0, Qt::DashLine));
            painter.drawRect(area);
            painter.drawText(area, Qt::AlignCenter, "Bild");
        } else {
            // The picture keeps its proportions and sits at the upper left: 200 by 100 in an area
            // of 50 by 50 is drawn 50 by 25.
            const QSizeF fitted =
                QSizeF(shown.picture.size()).scaled(area.size(), Qt::KeepAspectRatio);
            painter.drawImage(QRectF(area.topLeft(), fitted), shown.picture);
        }
        break;
    }
    if (shown.border || shown.kind == ElementKind::Box) {
        painter.setPen(QPen(Qt::black, pen));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(area);
    }
}

void BandCanvas::paintChoice(QPainter& painter) const
{
    if (!m_design.element())
        return;
    const int band = m_design.bandIndex();
    const int element = m_design.elementIndex();
    const QColor mark = palette().color(QPalette::Highlight);
    // The frame is thicker while the canvas has the focus, which is why both focus handlers
    // repaint.
    painter.setPen(QPen(mark, hasFocus() ? 2 : 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(elementRect(band, element).adjusted(-2, -2, 2, 2));
    painter.fillRect(handleRect(band, element), mark);
}

void BandCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
    const QPoint at = event->position().toPoint();
    // The function captures locals by reference, so m_run has to call it before it returns.
    m_run([&] {
        const Hit hit = hitAt(at);
        if (hit.band < 0)
            return;
        // Choosing comes before the start values are stored, because they are read from the chosen
        // element and band.
        if (hit.band != m_design.bandIndex() || hit.element != m_design.elementIndex())
            m_design.choose(hit.band, hit.element);
        m_drag = hit;
        m_pressedAt = at;
        if (const Element* chosen = m_design.element())
            m_startRect = QRectF(chosen->x, chosen->y, chosen->width, chosen->height);
        m_startHeight = m_design.band()->height;
        // A press that drags nothing begins no gesture, and mouseReleaseEvent() accordingly ends
        // none.
        if (m_drag.drag != Drag::None)
            m_design.beginGesture();
    });
}

void BandCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // Without a drag the pointer only shows what a press at this place would do; the layout is not
    // touched.
    if (m_drag.drag == Drag::None || !(event->buttons() & Qt::LeftButton)) {
        const Drag over = hitAt(at).drag;
        setCursor(over == Drag::Size         ? Qt::SizeFDiagCursor
                  : over == Drag::BandHeight ? Qt::SizeVerCursor
                  : over == Drag::Move       ? Qt::SizeAllCursor
                                             : Qt::ArrowCursor);
        return;
    }
    m_run([&] { follow(at); });
}

void BandCanvas::follow(QPoint point)
{
    // Measured from the point of the press, not from the last move, so rounding to half
    // millimetres does not add up. At scale 4, 30 pixels are 7.5 mm.
    const double dx = (point.x() - m_pressedAt.x()) / m_scale;
    const double dy = (point.y() - m_pressedAt.y()) / m_scale;
    Layout& layout = m_design.gestureLayout();
    Band& band = layout.bands[m_drag.band];
    const double bodyWidth = bandWidth(layout);
    if (m_drag.drag == Drag::BandHeight) {
        band.height = std::clamp(snapped(m_startHeight + dy), 0.0, layout.page.height());
    } else {
        Element& element = band.elements[m_drag.element];
        const double least = element.kind == ElementKind::Line ? 0 : 1;
        if (m_drag.drag == Drag::Move) {
            // The inner max keeps the upper limit from falling below 0, which std::clamp does not
            // allow, when the element is wider than the body. The same holds for y: in a band of
            // 20 mm an element 5 mm high gets no further than 15.
            element.x = std::clamp(snapped(m_startRect.x() + dx), 0.0,
                                   std::max(0.0, bodyWidth - element.width));
            element.y = std::clamp(snapped(m_startRect.y() + dy), 0.0,
                                   std::max(0.0, band.height - element.height));
        } else {
            element.width =
                std::clamp(snapped(m_startRect.width() + dx), least, bodyWidth - element.x);
            element.height = std::max(least, snapped(m_startRect.height() + dy));
            // The band grows with an element pulled below its edge, at y 10 and height 15 to at
            // least 25 mm, but does not shrink again with it.
            band.height = std::max(band.height, element.y + element.height);
        }
    }
    // A changed band height alters the size of the canvas as well as the picture.
    layoutChanged();
    if (m_design.onChanged)
        m_design.onChanged();
}

void BandCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_drag.drag == Drag::None)
        return QWidget::mouseReleaseEvent(event);
    const QPoint at = event->position().toPoint();
    m_run([&] {
        // The release point counts too, as it may differ from the last move. follow() reads
        // m_drag, so it has to run before m_drag is reset.
        follow(at);
        m_drag = {};
        m_design.endGesture();
    });
}

void BandCanvas::moveBy(double dx, double dy, bool sizes)
{
    if (!m_design.element()) {
        // Without an element, Shift with up and down sets the height of the band.
        if (sizes && dy != 0)
            m_design.changeBand([&](Band& band) { band.height = std::max(0.0, band.height + dy); });
        return;
    }
    const double bodyWidth = bandWidth(m_design.layout());
    // Steps are added without snapping, so 3.3 moves to 4.3. Apart from that the limits are those
    // of follow(): inside the band when moving, a least size when sizing, and a band that grows
    // along.
    m_design.change([&](Layout& layout) {
        Band& band = layout.bands[m_design.bandIndex()];
        Element& element = band.elements[m_design.elementIndex()];
        const double least = element.kind == ElementKind::Line ? 0 : 1;
        if (sizes) {
            element.width = std::clamp(element.width + dx, least, bodyWidth - element.x);
            element.height = std::max(least, element.height + dy);
            band.height = std::max(band.height, element.y + element.height);
        } else {
            element.x = std::clamp(element.x + dx, 0.0, std::max(0.0, bodyWidth - element.width));
            element.y =
                std::clamp(element.y + dy, 0.0, std::max(0.0, band.height - element.height));
        }
    });
}

void BandCanvas::keyPressEvent(QKeyEvent* event)
{
    // Compared for equality, so Shift together with Ctrl counts neither as sizing nor as plain.
    const bool sizes = event->modifiers() == Qt::ShiftModifier;
    const bool plain = event->modifiers() == Qt::NoModifier;
    std::function<void()> work;
    switch (event->key()) {
    case Qt::Key_Left:
        work = [=, this] { moveBy(-1, 0, sizes); };
        break;
    case Qt::Key_Right:
        work = [=, this] { moveBy(1, 0, sizes); };
        break;
    case Qt::Key_Up:
        work = [=, this] { moveBy(0, -1, sizes); };
        break;
    case Qt::Key_Down:
        work = [=, this] { moveBy(0, 1, sizes); };
        break;
    case Qt::Key_PageDown:
        work = [this] { m_design.chooseNext(1); };
        break;
    case Qt::Key_PageUp:
        work = [this] { m_design.chooseNext(-1); };
        break;
    case Qt::Key_Delete:
        work = [this] { m_design.removeElement(); };
        break;
    default:
        break;
    }
    // The range works because Qt numbers Left, Up, Right and Down one after the other.
    const bool isArrow = event->key() >= Qt::Key_Left && event->key() <= Qt::Key_Down;
    // Shift is accepted with the arrows only; Shift with Delete or a page key goes to the base
    // class, as does a key without work.
    if (!work || !(plain || (sizes && isArrow)))
        return QWidget::keyPressEvent(event);
    m_run(work);
}

void BandCanvas::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void BandCanvas::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

} // namespace fondara

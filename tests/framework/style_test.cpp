/*
 * Holds the application's style against Qt's own drawing, pixel by pixel. Text is drawn twice
 * through the same style, once plainly and once with a flag that leaves the work to Qt, and the
 * extents of the ink are compared. Frames are drawn by the application's style and by a separate
 * Fusion style, and the images must be equal. applyStyle() has to come first, because the tests
 * ask QApplication for the style.
 */
#include "framework/style.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <gtest/gtest.h>

namespace fondara {
namespace {

/// Where a text painted black on white has left its ink.
QRect inkOf(const QImage& image)
{
    // Starts null, and uniting with a null rectangle gives the other one, so the first dark pixel
    // sets the extent. A blank image leaves it empty.
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

QImage drawn(int flags, const QString& text)
{
    // Larger than the text rectangle by 10 pixels left and right and 6 above and below, so ink
    // that strays outside still shows.
    QImage image(260, 44, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPalette palette = QApplication::palette();
    // A fixed black keeps the ink below the grey limit of inkOf(), whatever the palette in use.
    palette.setColor(QPalette::WindowText, Qt::black);
    QPainter painter(&image);
    painter.setFont(QApplication::font());
    QApplication::style()->drawItemText(&painter, {10, 6, 240, 32}, flags, palette, true, text,
                                        QPalette::WindowText);
    return image;
}

TEST(StyleTest, ALineDrawnFromItsLayoutStandsWhereQtPutsIt)
{
    applyStyle();
    const QString line = "Bauabschnitt 12: Dachsanierung";
    for (const int alignment : {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignVCenter,
                                Qt::AlignHCenter | Qt::AlignTop, Qt::AlignLeft | Qt::AlignBottom}) {
        const QRect ours = inkOf(drawn(alignment, line));
        // Tabs to expand leave the line to Qt, and it has none.
        const QRect qts = inkOf(drawn(alignment | Qt::TextExpandTabs, line));
        // Two blank images would agree on all four edges, so the line has to be there at all.
        ASSERT_FALSE(ours.isEmpty()) << alignment;
        // Each edge may be one pixel off, which leaves room for rounding.
        for (const auto& [mine, theirs] : {std::pair{ours.left(), qts.left()},
                                           {ours.right(), qts.right()},
                                           {ours.top(), qts.top()},
                                           {ours.bottom(), qts.bottom()}})
            EXPECT_LE(std::abs(mine - theirs), 1) << alignment;
    }
    // One wider than its place is cut by Qt at the edge.
    const QString tooLong = line.repeated(3);
    // Here the whole images are compared, with no tolerance.
    EXPECT_EQ(drawn(Qt::AlignLeft, tooLong), drawn(Qt::AlignLeft | Qt::TextExpandTabs, tooLong));
}

TEST(StyleTest, AFrameHasTheEdgeThatTheBaseStyleGivesIt)
{
    applyStyle();
    // A second instance, owned here, since the factory hands over what it creates.
    const std::unique_ptr<QStyle> base(QStyleFactory::create("Fusion"));
    const auto framed = [](const QStyle& style, const QRect& rect, qreal ratio) {
        // Sized in device pixels: at ratio 2 the image is 120 by 80, but is still addressed as 60
        // by 40.
        QImage image(QSize(60, 40) * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        QStyleOption option;
        option.rect = rect;
        option.palette = QApplication::palette();
        QPainter painter(&image);
        style.drawPrimitive(QStyle::PE_Frame, &option, &painter, nullptr);
        return image;
    };
    for (const qreal ratio : {1.0, 2.0}) {
        // The whole image, a small frame away from the corner, and one of 3 by 3, whose opposite
        // edges almost touch.
        for (const QRect& rect : {QRect(0, 0, 60, 40), QRect(5, 3, 20, 9), QRect(7, 7, 3, 3)}) {
            EXPECT_EQ(framed(*QApplication::style(), rect, ratio), framed(*base, rect, ratio))
                << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height()
                << " at " << ratio;
        }
    }
}

} // namespace
} // namespace fondara

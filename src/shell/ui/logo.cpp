/*
 * Paints the mark with QPainter at each size needed instead of scaling one picture, and offers it
 * as an icon and as a label.
 */
#include "shell/ui/logo.h"

#include "framework/style.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>

namespace fondara {

namespace {

constexpr int labelSize = 88;

/// A church on its foundation, in a square of 64 units.
QPixmap drawn(int pixels)
{
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The coordinates below are in the 64-unit square; 16 pixels give a factor of 0.25, 88 pixels
    // 1.375.
    painter.scale(pixels / 64.0, pixels / 64.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours::accent);
    painter.drawRoundedRect(QRectF(0, 0, 64, 64), 10, 10);

    painter.setBrush(Qt::white);
    painter.drawPolygon(
        QPolygon({{14, 48}, {14, 24}, {21, 8}, {28, 24}, {28, 29}, {44, 29}, {50, 37}, {50, 48}}));
    painter.drawRect(10, 51, 44, 4);
    painter.setBrush(colours::accent);
    // The door reaches down to 51, across the gap between wall (48) and foundation (51). Its lower
    // rounding falls into that gap, where the ground has the same colour.
    painter.drawRoundedRect(QRectF(18, 37, 6, 14), 3, 3);
    for (const int left : {32, 40})
        painter.drawRoundedRect(QRectF(left, 37, 4, 7), 2, 2);
    return pixmap;
}

} // namespace

QIcon logo()
{
    QIcon icon;
    for (const int pixels : {16, 32, 64, labelSize, 256})
        icon.addPixmap(drawn(pixels));
    return icon;
}

QWidget& logoLabel()
{
    // It has no parent yet; the layout that takes it has to own it.
    auto* label = new QLabel;
    label->setObjectName("imgLogo");
    label->setPixmap(logo().pixmap(labelSize));
    label->setContentsMargins(0, 0, 12, 0);
    return *label;
}

} // namespace fondara

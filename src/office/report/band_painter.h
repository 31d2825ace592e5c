#pragma once

#include "office/report/band_texts.h"

#include <QPainter>

namespace fondara::report {

/// Gives the painter back as it was, also when an expression fails while it paints.
class SavedPainter
{
public:
    explicit SavedPainter(QPainter& painter) : m_painter(painter) { painter.save(); }
    SavedPainter(const SavedPainter&) = delete;
    ~SavedPainter() { m_painter.restore(); }

private:
    QPainter& m_painter;
};

/// A band as a page holds it: the part from `from` to `cut`, in dots from the band's top, stands
/// at `top` of the page, and its left edge at `left`.
struct PlacedBand
{
    const BoundBand& band;
    const BandTexts& texts;
    /// What its expressions see.
    const Scope& scope;
    double left;
    double width;
    double top;
    double from;
    double cut;
};

/// Paints the part of the band that the page holds, and nothing outside it. Throws a LayoutError
/// that names an expression that cannot be evaluated.
void paintBand(QPainter& painter, const PlacedBand& placed);

} // namespace fondara::report

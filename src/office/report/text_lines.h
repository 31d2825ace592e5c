#pragma once

#include "office/report/layout.h"

#include <QFont>
#include <QRectF>

#include <limits>
#include <memory>

class QTextLayout;

namespace fondara::report {

/// The size of a millimetre on the reference device on which pages are laid out.
inline constexpr double dotsPerMm = 600 / 25.4;

/// The font of an element on the reference device.
QFont fontOf(const Font& font);
Qt::Alignment alignmentOf(Align align);
/// The element's box in dots, from the top left of its band.
QRectF rectOf(const Element& element);

/// A text of one line that is wider than `width` would be cut at the element's edge, losing
/// letters or, aligned to the right, the leading digits of an amount. Rather its font shrinks
/// until it fits, to no less than two thirds of its size, and what still does not fit ends in an
/// ellipsis, so that a cut is always seen.
std::pair<QFont, QString> fittingLine(const QString& text, const QFont& font, double width);

/// The lines of a text `width` dots wide, from the top, down to `deepest` at most. It keeps the
/// line ends of the text, breaks between words, and breaks a word that is wider than `width`
/// between two of its syllables, with a hyphen; the font stays as it is, so that a column keeps
/// one size.
std::unique_ptr<QTextLayout> layOutText(const QString& text, const QFont& font, double width,
                                        Align align,
                                        double deepest = std::numeric_limits<double>::infinity());

/// Where the last line ends, in dots from the top.
double heightOf(const QTextLayout& lines);

/// The first line that ends below `y`, or the line count when none does. The lines of a layout
/// follow one another down, so this takes no longer for the last line of a book than the first.
int firstLineBelow(const QTextLayout& lines, double y);

} // namespace fondara::report

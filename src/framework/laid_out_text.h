#pragma once

#include <QFont>
#include <QStaticText>

namespace fondara {

/// A text of one line as it is drawn, laid out once for each font: windows paint the same texts
/// over and over, and laying them out costs more than all the rest of painting them.
struct LaidOutLine
{
    QStaticText text;
    qreal advance; ///< as QFontMetricsF gives it, trailing blanks included
    qreal height;  ///< ascent and descent
};

/// Neither a break, a tab nor a sign for an access key, which the style lays out itself.
bool isPlainLine(const QString& text);

/// `text` in `font`, cut with "…" by `mode` where it is wider than `width` (without a width it is
/// never cut). Valid until the next call.
const LaidOutLine& laidOut(const QString& text, const QFont& font, int width = -1,
                           Qt::TextElideMode mode = Qt::ElideNone);

} // namespace fondara

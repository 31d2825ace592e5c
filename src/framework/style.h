#pragma once

#include <QColor>
#include <QIcon>

class QBrush;
class QPainter;
class QRect;

namespace fondara {

namespace colours {
inline constexpr QColor text{0x1f, 0x24, 0x2e};
inline constexpr QColor mutedText{0x56, 0x5f, 0x6e};
inline constexpr QColor accent{0x2c, 0x55, 0x94};
inline constexpr QColor window{0xf5, 0xf6, 0xf8};
inline constexpr QColor desk{0xd9, 0xde, 0xe6};
inline constexpr QColor border{0xc5, 0xcb, 0xd5};
inline constexpr QColor line{0xe2, 0xe5, 0xea};
inline constexpr QColor readOnly{0xec, 0xee, 0xf2};
inline constexpr QColor focus{255, 255, 155};
inline constexpr QColor invalid{0xff, 0xd6, 0xd6};
inline constexpr QColor negative{250, 0, 0};
/// The current row of the grid that the toolbar acts on, and of every other grid.
inline constexpr QColor currentRow{157, 157, 255};
inline constexpr QColor otherCurrentRow{222, 222, 255};
} // namespace colours

/// Gives the program its look, its icon theme and Qt's own texts in German. Once is enough.
void applyStyle();

/// A box with rounded corners and an edge of one pixel, as the boxes of the style are drawn. Only
/// its corners are drawn smooth, which costs much less than smoothing the whole outline of a large
/// frame at every paint, and looks the same.
void drawBox(QPainter& painter, const QRect& rect, const QBrush& fill, const QColor& edge);

/// By its name in the Breeze theme.
QIcon icon(const QString& name);

/// Turns the mark of an access key, "Jahres\<liste", into Qt's.
QString withAccessKey(QString caption);

} // namespace fondara

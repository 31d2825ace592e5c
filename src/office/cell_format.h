#pragma once

#include <QString>

#include <compare>
#include <optional>

namespace fondara {

/// 0xRRGGBB
using Rgb = quint32;

namespace rgb {
inline constexpr Rgb black = 0x000000;
inline constexpr Rgb blue = 0x0000ff;
inline constexpr Rgb orange = 0xff8000;
} // namespace rgb

enum class Horizontal { ByContent, Left, Centre, Right };
enum class Vertical { Bottom, Top };

/// Font, fill and alignment; the face is always Arial. A layout names its styles as constants:
///
///     constexpr CellStyle BlattTitel{.size = 8, .bold = true, .colour = rgb::blue};
struct CellStyle
{
    int size = 10; ///< in points
    bool bold = false;
    bool underlined = false;
    Rgb colour = rgb::black;
    std::optional<Rgb> fill = {};
    Horizontal horizontal = Horizontal::ByContent;
    Vertical vertical = Vertical::Bottom;
    bool wrapped = false;

    auto operator<=>(const CellStyle&) const = default;
};

enum class Stroke { None, Thin, Dashed, Medium };

/// A line along one edge of a cell.
struct CellLine
{
    Stroke stroke = Stroke::None;
    Rgb colour = rgb::black;

    auto operator<=>(const CellLine&) const = default;
};

/// The layers of a cell's look. Setting one leaves the others as they are.
struct CellFormat
{
    CellStyle style;
    std::string number; ///< in the spreadsheet's English notation, as UTF-8
    CellLine left;
    CellLine bottom;

    auto operator<=>(const CellFormat&) const = default;
};

} // namespace fondara

#pragma once

#include <QColor>

namespace fondara::kfColours {

inline constexpr QColor red{220, 0, 0};
inline constexpr QColor green{0, 128, 0};
inline constexpr QColor blue{0, 0, 200};
inline constexpr QColor entry{255, 255, 205};  ///< a cell that the clerk fills in
inline constexpr QColor added{214, 240, 214};  ///< a new follow-up position
inline constexpr QColor marked{255, 200, 200}; ///< a chosen recipient
inline constexpr QColor unmarked{214, 222, 238};

/// Red below, green above, plain text at 0.
inline QColor bySign(qint64 sign)
{
    return sign < 0 ? red : sign > 0 ? green : QColor();
}

} // namespace fondara::kfColours

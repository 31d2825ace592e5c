#pragma once

#include <QString>

namespace fondara {

/// The text with U+FFFD for each half of a surrogate pair that stands alone, which no UTF-8 can
/// hold; every other character stays. Qt would join such a half with the unit after it.
QString wholeLetters(QString text);

} // namespace fondara

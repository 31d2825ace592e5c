#pragma once

#include <QString>

namespace fondara {

/// The text with U+FFFD for each half of a surrogate pair that stands alone, which no UTF-8 can
/// hold; every other character stays. Qt would join such a half with the unit after it.
QString wholeLetters(QString text);

/// Whether the text holds neither a null nor half of a surrogate pair, as nearly every text does:
/// wholeLetters leaves such a text as it is, and there is no null to take out.
bool isPlainText(QStringView text);

/// Writes the UTF-8 of a plain text (see isPlainText) to `out`, which is not null and has room
/// for three bytes for each unit, and gives the end of what it wrote; gives null for a text that is
/// not plain.
char* writePlainUtf8(QStringView text, char* out);

} // namespace fondara

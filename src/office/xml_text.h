#pragma once

#include <QString>

namespace fondara {

/// Whether XML can hold the character: a tab, a line end, or any other that is neither a control
/// character, a surrogate nor U+FFFE or U+FFFF.
bool isXmlCharacter(char32_t character);

/// The text with each character that XML cannot hold, an unpaired surrogate among them, replaced
/// by U+FFFD, so that a file that holds it stays readable and the place stays visible. Every
/// text that a workbook or a letter takes from outside passes through here.
QString xmlText(const QString& text);

} // namespace fondara

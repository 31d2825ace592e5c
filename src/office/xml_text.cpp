/*
 * Replaces what XML cannot hold by copying the unchanged stretches between bad units in one piece
 * each.
 */
#include "office/xml_text.h"

#include <QStringView>

namespace fondara {

bool isXmlCharacter(char32_t character)
{
    return character == 0x9 || character == 0xA || character == 0xD
           || (character >= 0x20 && character <= 0xD7FF)
           || (character >= 0xE000 && character <= 0xFFFD)
           || (character >= 0x10000 && character <= 0x10FFFF);
}

QString xmlText(const QString& text)
{
    QString result;
    qsizetype kept = 0; // the text up to here needs no change
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar unit = text[at];
        if (unit.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
            ++at; // a pair, which stands for a character beyond U+FFFF
            continue;
        }
        if (!unit.isSurrogate() && isXmlCharacter(unit.unicode()))
            continue;
        // A null result means that nothing has been replaced so far; a text without bad units is
        // returned as it came.
        if (result.isNull())
            result.reserve(text.size());
        // For "a", U+0001, "b" this adds "a" and U+FFFD and sets `kept` to 2; the "b" follows
        // after the loop.
        result += QStringView(text).mid(kept, at - kept);
        result += QChar::ReplacementCharacter;
        kept = at + 1;
    }
    if (result.isNull())
        return text;
    result += QStringView(text).mid(kept);
    return result;
}

} // namespace fondara

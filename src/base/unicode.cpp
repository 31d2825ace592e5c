#include "base/unicode.h"

#include <algorithm>
#include <utility>

namespace fondara {

QString wholeLetters(QString text)
{
    const auto isSurrogate = [](QChar unit) { return unit.isSurrogate(); };
    auto at = std::ranges::find_if(std::as_const(text), isSurrogate) - text.cbegin();
    while (at < text.size()) {
        if (text.at(at).isHighSurrogate() && at + 1 < text.size()
            && text.at(at + 1).isLowSurrogate())
            at += 2;
        else if (text.at(at).isSurrogate())
            text[at++] = QChar::ReplacementCharacter;
        else
            ++at;
    }
    return text;
}

} // namespace fondara

/*
 * Mends and encodes UTF-16 text. wholeLetters() replaces surrogates that lack their partner.
 * isPlainText() and writePlainUtf8() share a stricter rule: a null character or any surrogate,
 * even in a proper pair, makes a text not plain. Each unit of a plain text can therefore be
 * encoded alone.
 */
#include "base/unicode.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace fondara {

QString wholeLetters(QString text)
{
    const auto isSurrogate = [](QChar unit) { return unit.isSurrogate(); };
    // Searching the const view does not detach the shared string; without surrogates the loop is
    // skipped.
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

namespace {

bool isOdd(char16_t unit)
{
    return unit == 0 || (unit & 0xf800) == 0xd800;
}

/// Four units at a time: whether one of the lanes is 0.
bool hasNull(std::uint64_t lanes)
{
    // Subtracting 1 sets the top bit of a 0 lane; ~lanes drops lanes that had it already. A borrow
    // may also mark the lane above, but only when a 0 lane exists, so the answer holds.
    constexpr std::uint64_t ones = 0x0001'0001'0001'0001, tops = 0x8000'8000'8000'8000;
    return ((lanes - ones) & ~lanes & tops) != 0;
}

std::uint64_t lanesAt(const char16_t* unit)
{
    std::uint64_t lanes;
    // Copied, because the units need not be aligned for a 64-bit read.
    std::memcpy(&lanes, unit, sizeof lanes);
    return lanes;
}

} // namespace

bool isPlainText(QStringView text)
{
    const char16_t* unit = text.utf16();
    const char16_t* const end = unit + text.size();
    for (; end - unit >= 4; unit += 4) {
        // A lane that holds half of a pair has 11011 in its top five bits.
        const std::uint64_t lanes = lanesAt(unit);
        if (hasNull(lanes) || hasNull((lanes & 0xf800'f800'f800'f800) ^ 0xd800'd800'd800'd800))
            return false;
    }
    // Up to three units remain.
    return std::none_of(unit, end, isOdd);
}

// Needs room for three bytes per unit at `out`. Returns the end of what was written, without a
// terminator, or nullptr at the first odd unit, with earlier bytes already written. "ä", 0xe4,
// becomes 0xc3 0xa4.
char* writePlainUtf8(QStringView text, char* out)
{
    for (const QChar character : text) {
        const char16_t unit = character.unicode();
        if (unit < 0x80 && unit != 0) {
            *out++ = char(unit);
        } else if (unit < 0x800) {
            if (unit == 0)
                return nullptr;
            *out++ = char(0xc0 | (unit >> 6));
            *out++ = char(0x80 | (unit & 0x3f));
        } else {
            if (isOdd(unit))
                return nullptr;
            *out++ = char(0xe0 | (unit >> 12));
            *out++ = char(0x80 | ((unit >> 6) & 0x3f));
            *out++ = char(0x80 | (unit & 0x3f));
        }
    }
    return out;
}

} // namespace fondara

#include "office/report/hyphenation.h"

#include <QCoreApplication>
#include <QFile>

#include <hyphen.h>

#include <memory>

namespace fondara::report {

namespace {

constexpr QChar softHyphen(0x00AD);
constexpr QChar zeroWidthSpace(0x200B);
constexpr QChar wordJoiner(0x2060);
constexpr int fewestLetters = 2; ///< on either side of a break, and of a compound's joint

bool isVowel(QChar letter)
{
    static const QString vowels = QStringLiteral("aeiouyäöüéèàâêîôû");
    return vowels.contains(letter);
}

/// Longer runs of letters are no German word, and the patterns' work grows with the square of a
/// run's length: a run of a few hundred thousand letters would take seconds.
constexpr qsizetype mostLetters = 80;

struct FreeDictionary
{
    void operator()(HyphenDict* dictionary) const { hnj_hyphen_free(dictionary); }
};

/// TeX's German patterns of the reformed spelling, converted for the hyphenation library when the
/// program is built and installed beside it, in Latin-1 as their first line says. They are read
/// when the first word is broken, in a few hundredths of a second, and freed at the end.
HyphenDict* germanPatterns()
{
    static const std::unique_ptr<HyphenDict, FreeDictionary> patterns([] {
        const QString path =
            QCoreApplication::applicationDirPath() + "/../share/fondara/hyph_de_1996.dic";
        return QFile::exists(path) ? hnj_hyphen_load(QFile::encodeName(path).constData()) : nullptr;
    }());
    return patterns.get();
}

/// Where a run of letters may break: before the letter at each position. A word that Latin-1
/// cannot spell, or that the patterns would change as they break it, gets none.
std::vector<qsizetype> breaksOf(const QString& letters)
{
    HyphenDict* patterns = germanPatterns();
    const QString lower = letters.toLower();
    if (!patterns || letters.size() < 2 * fewestLetters || letters.size() > mostLetters
        || lower.size() != letters.size())
        return {};
    for (const QChar letter : lower) {
        if (letter.unicode() > 0xFF)
            return {};
    }
    const QByteArray word = lower.toLatin1();
    std::vector<char> hyphens(word.size() + 5);
    char** replacements = nullptr;
    int* positions = nullptr;
    int* cuts = nullptr;
    const int failed = hnj_hyphen_hyphenate3(
        patterns, word.constData(), int(word.size()), hyphens.data(), nullptr, &replacements,
        &positions, &cuts, fewestLetters, fewestLetters, fewestLetters, fewestLetters);
    std::vector<qsizetype> breaks;
    for (qsizetype at = 0; !failed && at + 1 < word.size(); ++at) {
        if ((hyphens[at] & 1) && !(replacements && replacements[at]))
            breaks.push_back(at + 1);
    }
    // Where a compound joins a part that begins with a vowel, the patterns may part off the last
    // consonant of the first ("Au-ße-n-an-la-gen"): a syllable without a vowel joins the one
    // before.
    for (qsizetype index = 0; index < qsizetype(breaks.size()); ++index) {
        const qsizetype end =
            index + 1 < qsizetype(breaks.size()) ? breaks[index + 1] : word.size();
        const QStringView part = QStringView(lower).mid(breaks[index], end - breaks[index]);
        if (std::ranges::none_of(part, isVowel))
            breaks.erase(breaks.begin() + index--);
    }
    if (replacements) {
        for (qsizetype at = 0; at < word.size(); ++at)
            free(replacements[at]);
        free(replacements);
        free(positions);
        free(cuts);
    }
    return breaks;
}

/// An e-mail or a web address, a path or a file name: no hyphen may be added to it, or the clerk
/// who copies it gets another.
/// An address breaks, if it must, only after a point or an `@`, and without a hyphen: not after
/// a hyphen or a slash of its own either, where a line would seem to end in a hyphen that the
/// address lacks.
QString withAddressBreaks(QStringView word)
{
    QString result;
    for (qsizetype at = 0; at < word.size(); ++at) {
        result += word[at];
        if (at + 1 == word.size())
            break;
        if (word[at] == '.' || word[at] == '@')
            result += zeroWidthSpace;
        else if (word[at] == '-' || word[at] == '/')
            result += wordJoiner;
    }
    return result;
}

/// The syllables of each run of letters in a word. A part between hyphens or points that holds
/// a digit, such as an account number or "DIN277", keeps its letters together.
QString withBreaksInParts(QStringView word)
{
    QString result;
    qsizetype at = 0;
    const auto endOfPart = [&](qsizetype from) {
        while (from < word.size() && word[from] != '-' && word[from] != '.')
            ++from;
        return from;
    };
    qsizetype partEnd = -1;
    bool partHasDigit = false;
    while (at < word.size()) {
        if (at > partEnd) {
            partEnd = endOfPart(at);
            partHasDigit = std::ranges::any_of(word.mid(at, partEnd - at),
                                               [](QChar c) { return c.isDigit(); });
        }
        qsizetype end = at;
        while (end < word.size() && word[end].isLetter())
            ++end;
        if (end == at) {
            result += word[at++];
            continue;
        }
        const QString letters = word.mid(at, end - at).toString();
        qsizetype from = 0;
        if (!partHasDigit) {
            for (const qsizetype position : breaksOf(letters)) {
                result += QStringView(letters).mid(from, position - from);
                result += softHyphen;
                from = position;
            }
        }
        result += QStringView(letters).mid(from);
        at = end;
    }
    return result;
}

} // namespace

bool isAddress(QStringView word)
{
    return std::ranges::any_of(word, [](QChar c) { return c == '@' || c == '/' || c == '_'; });
}

QString withSyllableBreaks(const QString& text)
{
    QString result;
    result.reserve(text.size() + text.size() / 4);
    qsizetype at = 0;
    while (at < text.size()) {
        if (text[at].isSpace()) {
            result += text[at++];
            continue;
        }
        qsizetype end = at;
        while (end < text.size() && !text[end].isSpace())
            ++end;
        const QStringView word = QStringView(text).mid(at, end - at);
        result += isAddress(word) ? withAddressBreaks(word) : withBreaksInParts(word);
        at = end;
    }
    return result;
}

} // namespace fondara::report

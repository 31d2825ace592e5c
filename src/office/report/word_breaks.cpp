#include "office/report/word_breaks.h"

#include <QStringList>

namespace fondara::report {

namespace {

constexpr QChar softHyphen(0x00AD);
constexpr int fewestLetters = 2; ///< on either side of a break

bool isVowel(QChar letter)
{
    static const QString vowels = "aeiouyäöüéèàâêîôû";
    return vowels.contains(letter.toLower());
}

/// How many of the consonants that end `cluster` begin the next syllable.
qsizetype onsetLength(const QString& cluster)
{
    // The longest first.
    static const QStringList onsets = {
        "schl", "schr", "schw", "pfl", "pfr", "sch", "spr", "str", "bl", "br", "ch", "ck", "dr",
        "fl",   "fr",   "gl",   "gr",  "kl",  "kr",  "ph",  "pl",  "pr", "sp", "st", "th", "tr"};
    for (const QString& onset : onsets) {
        if (cluster.endsWith(onset))
            return onset.size();
    }
    return 1;
}

/// Where a run of letters may break: before the letter at each position.
std::vector<qsizetype> breaksOf(const QString& letters)
{
    const QString word = letters.toLower();
    const qsizetype length = word.size();
    std::vector<qsizetype> breaks;
    qsizetype afterVowels = -1; // where the last group of vowels ended
    for (qsizetype at = 0; at < length;) {
        if (!isVowel(word[at])) {
            ++at;
            continue;
        }
        if (afterVowels >= 0 && at > afterVowels) {
            const qsizetype position = at - onsetLength(word.mid(afterVowels, at - afterVowels));
            if (position >= fewestLetters && length - position >= fewestLetters)
                breaks.push_back(position);
        }
        while (at < length && isVowel(word[at]))
            ++at;
        afterVowels = at;
    }
    return breaks;
}

} // namespace

QString withSyllableBreaks(const QString& word)
{
    QString result;
    qsizetype at = 0;
    while (at < word.size()) {
        qsizetype end = at;
        while (end < word.size() && word[end].isLetter())
            ++end;
        if (end == at) {
            result += word[at++];
            continue;
        }
        const QString letters = word.mid(at, end - at);
        qsizetype from = 0;
        for (const qsizetype position : breaksOf(letters)) {
            result += letters.mid(from, position - from) + softHyphen;
            from = position;
        }
        result += letters.mid(from);
        at = end;
    }
    return result;
}

} // namespace fondara::report

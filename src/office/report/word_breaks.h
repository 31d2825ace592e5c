#pragma once

#include <QString>

namespace fondara::report {

/// The word with a soft hyphen wherever it may break between two syllables, so that a word wider
/// than its column breaks there with a hyphen rather than between any two letters. The rules are
/// German ones that need no dictionary: of the consonants between two vowels the last begins the
/// next syllable, together with those that begin a syllable as one ("ch", "ck", "sch", "pfl",
/// "st" and the like), and two letters at least stay on either side. Where a compound joins a
/// part that begins with a vowel, the break may fall one letter off.
QString withSyllableBreaks(const QString& word);

} // namespace fondara::report

#pragma once

#include <QString>
#include <QStringView>

namespace fondara::report {

/// The text with a soft hyphen wherever one of its words may break between two syllables, so
/// that a word wider than its column breaks there with a hyphen rather than between any two
/// letters. The places come from TeX's German hyphenation patterns, read once; without them the
/// text comes back as it is. Each run of letters is a word of its own: a hyphen, digit or point
/// between two keeps its place, and two letters at least stay on either side of a break. A run of
/// more than 80 letters, which is no word, stays whole. A part between hyphens or points that
/// holds a digit gets no break, and an e-mail or web address, a path or a file name (a word with
/// `@`, `/` or `_`) breaks only after a point or an `@`, without a hyphen.
QString withSyllableBreaks(const QString& text);

/// An e-mail or web address, a path or a file name, which the clerk may copy: a word with `@`,
/// `/` or `_`.
bool isAddress(QStringView word);

} // namespace fondara::report

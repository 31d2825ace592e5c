#pragma once

#include "office/report/bound_band.h"

#include <memory>
#include <unordered_map>

class QTextLayout;

namespace fondara::report {

/// How far the texts of a band reach past their boxes: a line under all of those boxes, such as
/// the rule under a row of headings, moves down as far, in dots.
struct Growth
{
    double under = 0; ///< where the lowest box ends
    double by = 0;

    bool moves(const Element& element) const;
};

/// The lines of the text that each element showed last. A band that runs over many pages
/// shows the same text on each, which is laid out once, so that the time a long text takes
/// grows with the pages it prints on.
class TextCache
{
public:
    std::shared_ptr<const QTextLayout> linesOf(const Element& element, const QFont& font,
                                               const QString& text);

private:
    struct Entry
    {
        QString text;
        std::shared_ptr<const QTextLayout> lines;
    };
    std::unordered_map<const Element*, Entry> m_entries;
};

/// The texts of a band, for one of its rows, that take as many lines as they need: a growing
/// field, and a heading that does not fit its box. The band is as high as they reach, and may run
/// over many pages.
class BandTexts
{
public:
    BandTexts(const BoundBand& band, const Scope& scope, TextCache& cache);

    /// Null for an element that keeps to its box.
    const QTextLayout* linesOf(const Element& element) const;
    /// Of the whole band, in dots.
    double height() const { return m_height; }
    const Growth& growth() const { return m_growth; }
    /// Where the part of the band that begins at `from` must end so that it ends by `limit`: at
    /// the top of the first line that would cross `limit`, unless that is the first of the part.
    double cutAt(double from, double limit) const;

private:
    std::vector<std::pair<const Element*, std::shared_ptr<const QTextLayout>>> m_texts;
    Growth m_growth;
    double m_height = 0;
};

} // namespace fondara::report

/*
 * Keeps laid-out lines in one static hash, so that a repeated text costs a lookup. laidOut()
 * always fetches the uncut line first, and asks find() for a second entry under the real width
 * only when that line is too wide.
 */
#include "framework/laid_out_text.h"

#include <QFontMetricsF>
#include <QHash>

namespace fondara {

namespace {

struct Key
{
    QString text;
    QFont font;
    int width; ///< -1 for the whole text
    bool operator==(const Key& other) const = default;
    friend size_t qHash(const Key& key, size_t seed)
    {
        return qHashMulti(seed, key.text, key.font, key.width);
    }
};

/// Enough for the texts of several windows; past it they are laid out anew.
constexpr qsizetype mostLines = 8000;

// `key` holds the full text and `shown` what is drawn, so a cut line is found again without
// cutting it anew.
const LaidOutLine& find(const Key& key, const QString& shown)
{
    static QHash<Key, LaidOutLine> lines;
    if (const auto known = lines.constFind(key); known != lines.constEnd())
        return *known;
    if (lines.size() >= mostLines)
        lines.clear();
    QStaticText text(shown);
    text.setTextFormat(Qt::PlainText);
    text.prepare(QTransform(), key.font);
    const QFontMetricsF metrics(key.font);
    return *lines.insert(key, {std::move(text), metrics.horizontalAdvance(shown),
                               metrics.ascent() + metrics.descent()});
}

} // namespace

bool isPlainLine(const QString& text)
{
    for (const QChar sign : text) {
        if (sign == u'\n' || sign == u'\r' || sign == u'\t' || sign == u'&'
            || sign == QChar::LineSeparator || sign == QChar(0x9c))
            return false;
    }
    return true;
}

const LaidOutLine& laidOut(const QString& text, const QFont& font, int width,
                           Qt::TextElideMode mode)
{
    const LaidOutLine& whole = find({text, font, -1}, text);
    if (width < 0 || mode == Qt::ElideNone || whole.advance <= width)
        return whole;
    // A text 120 wide asked for at 100 gets its own entry under 100; at 130 the entry under -1
    // serves. `whole` may dangle after this call, as an insertion can move or clear the entries.
    return find({text, font, width}, QFontMetricsF(font).elidedText(text, mode, width));
}

} // namespace fondara

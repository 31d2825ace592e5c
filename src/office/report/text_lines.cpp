#include "office/report/text_lines.h"

#include "office/report/hyphenation.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTextLayout>

#include <cmath>
#include <ranges>

namespace fondara::report {

namespace {

/// Laying out or measuring a text takes time with its length, however little of it shows: a box
/// takes the text in pieces that grow until they fill it.
constexpr qsizetype firstPiece = 4096;

/// Gives each word wider than `width` its places to break between syllables, or as an address.
/// A word that fits is left as it is, so that its printed text is the one a clerk searches for.
QString breakingLongWords(const QString& text, const QFont& font, double width)
{
    const QFontMetricsF metrics(font);
    static const QRegularExpression word("\\S+");
    QString result;
    qsizetype from = 0;
    for (const QRegularExpressionMatch& match : word.globalMatch(text)) {
        // Only a word that would otherwise be broken between any two letters.
        if (match.capturedLength() < 4 || metrics.horizontalAdvance(match.captured()) <= width)
            continue;
        result += QStringView(text).mid(from, match.capturedStart() - from);
        result += withSyllableBreaks(match.captured());
        from = match.capturedEnd();
    }
    if (from == 0)
        return text;
    result += QStringView(text).mid(from);
    return result;
}

} // namespace

QFont fontOf(const Font& font)
{
    QFont result(font.family);
    result.setPixelSize(std::max(1, qRound(font.size * 600 / 72)));
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    // The same line breaks on the screen, the printer and in a PDF file.
    result.setHintingPreference(QFont::PreferNoHinting);
    // Qt joins "fi", "fl" and "ff" into one glyph, which a PDF file keeps as one character, so that
    // a search for "Denkmalpflegefonds" finds nothing. It joins none where letters are spaced:
    // a 64th of a dot, the least it can space them, which is a 40,000th of a millimetre.
    result.setLetterSpacing(QFont::AbsoluteSpacing, 1.0 / 64);
    return result;
}

Qt::Alignment alignmentOf(Align align)
{
    switch (align) {
    case Align::Center:
        return Qt::AlignHCenter;
    case Align::Right:
        return Qt::AlignRight;
    case Align::Left:
        break;
    }
    return Qt::AlignLeft;
}

QRectF rectOf(const Element& element)
{
    return {element.x * dotsPerMm, element.y * dotsPerMm, element.width * dotsPerMm,
            element.height * dotsPerMm};
}

std::pair<QFont, QString> fittingLine(const QString& text, const QFont& font, double width)
{
    if (text.size() > firstPiece) {
        // What fits in the first piece shrunk to the least is all that can show.
        const QString piece = text.left(firstPiece);
        if (QFontMetricsF(font).horizontalAdvance(piece) * 2 / 3 > width)
            return fittingLine(piece, font, width);
    }
    const double wide = QFontMetricsF(font).horizontalAdvance(text);
    if (font.pixelSize() <= 0 || wide <= width)
        return {font, text};
    QFont smaller(font);
    const int least = std::max(1, font.pixelSize() * 2 / 3);
    smaller.setPixelSize(std::max(least, int(font.pixelSize() * width / wide)));
    return {smaller, QFontMetricsF(smaller).elidedText(text, Qt::ElideRight, width)};
}

namespace {

std::unique_ptr<QTextLayout> layOutWhole(const QString& text, const QFont& font, double width,
                                         Align align, double deepest)
{
    // Stored texts end their lines in CR LF, CR or LF.
    static const QRegularExpression lineEnd("\r\n|\r|\n");
    auto layout = std::make_unique<QTextLayout>(
        breakingLongWords(QString(text).replace(lineEnd, QString(QChar::LineSeparator)), font,
                          width),
        font);
    QTextOption option(alignmentOf(align));
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    double y = 0;
    while (y <= deepest) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        line.setPosition({0, y});
        y += line.height();
    }
    layout->endLayout();
    return layout;
}

} // namespace

std::unique_ptr<QTextLayout> layOutText(const QString& text, const QFont& font, double width,
                                        Align align, double deepest)
{
    for (qsizetype piece = firstPiece; std::isfinite(deepest) && piece < text.size(); piece *= 4) {
        auto lines = layOutWhole(text.left(piece), font, width, align, deepest);
        // The piece's end moves only its last line, which then ends below what shows.
        const int count = lines->lineCount();
        if (count > 0 && lines->lineAt(count - 1).rect().bottom() > deepest)
            return lines;
    }
    return layOutWhole(text, font, width, align, deepest);
}

double heightOf(const QTextLayout& lines)
{
    const int count = lines.lineCount();
    return count == 0 ? 0 : lines.lineAt(count - 1).rect().bottom();
}

int firstLineBelow(const QTextLayout& lines, double y)
{
    const auto indexes = std::views::iota(0, lines.lineCount());
    const auto first = std::ranges::partition_point(
        indexes, [&](int index) { return lines.lineAt(index).rect().bottom() <= y; });
    return int(first - indexes.begin());
}

} // namespace fondara::report

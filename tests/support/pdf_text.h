#pragma once

#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>

#include <stdexcept>
#include <vector>

namespace fondara {

/// The text of a PDF file as pdftotext lays it out, its pages parted by form feeds: as a clerk
/// searches it, so that a word printed as a ligature ("fi" as one glyph) is not found.
inline QString pdfText(const QString& pdf, const QStringList& options = {"-layout"})
{
    QProcess reader;
    reader.start("pdftotext", options + QStringList{pdf, "-"});
    if (!reader.waitForFinished(30'000) || reader.exitCode() != 0)
        throw std::runtime_error("pdftotext cannot read " + pdf.toStdString());
    return QString::fromUtf8(reader.readAllStandardOutput());
}

/// A word of a PDF file, with its page from 1 and its box in millimetres from the page's top
/// left corner. The height of the box is in proportion to the size of the word's font.
struct PdfWord
{
    QString text;
    int page;
    QRectF box;
};

inline std::vector<PdfWord> pdfWords(const QString& pdf)
{
    static const QRegularExpression tag(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    constexpr double mmPerPoint = 25.4 / 72;
    std::vector<PdfWord> words;
    int page = 0;
    for (const QRegularExpressionMatch& match : tag.globalMatch(pdfText(pdf, {"-bbox"}))) {
        if (match.captured(5).isNull() && match.captured(1).isNull()) {
            ++page;
            continue;
        }
        const auto at = [&](int n) { return match.captured(n).toDouble() * mmPerPoint; };
        words.push_back(
            {match.captured(5), page, QRectF(QPointF(at(1), at(2)), QPointF(at(3), at(4)))});
    }
    return words;
}

} // namespace fondara

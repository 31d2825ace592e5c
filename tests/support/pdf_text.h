#pragma once

#include <QProcess>
#include <QString>

#include <stdexcept>

namespace fondara {

/// The text of a PDF file as pdftotext lays it out, its pages parted by form feeds. The fonts join
/// "fi", "fl" and "ff" into one glyph, which comes back as the letters.
inline QString pdfText(const QString& pdf)
{
    QProcess reader;
    reader.start("pdftotext", {"-layout", pdf, "-"});
    if (!reader.waitForFinished(30'000) || reader.exitCode() != 0)
        throw std::runtime_error("pdftotext cannot read " + pdf.toStdString());
    return QString::fromUtf8(reader.readAllStandardOutput())
        .replace(QChar(0xFB01), "fi")
        .replace(QChar(0xFB02), "fl")
        .replace(QChar(0xFB00), "ff");
}

} // namespace fondara

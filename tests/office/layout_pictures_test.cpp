#include "office/report/layout_file.h"
#include "office/report/output.h"
#include "office/report/report_run.h"
#include "support/pdf_text.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtEndian>

namespace fondara {
namespace {

using namespace report;

QByteArray pngOf(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

quint32 crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

/// A sound PNG that claims a size far beyond what Qt allocates for a picture.
QByteArray hugePng()
{
    QImage small(2, 2, QImage::Format_RGB32);
    small.fill(Qt::blue);
    QByteArray png = pngOf(small);
    // The header chunk follows the signature: length, "IHDR", width, height, ..., its CRC.
    qToBigEndian<quint32>(40'000, png.data() + 16);
    qToBigEndian<quint32>(40'000, png.data() + 20);
    qToBigEndian<quint32>(crc32(png.mid(12, 17)), png.data() + 29);
    QBuffer buffer(&png);
    EXPECT_EQ(QImageReader(&buffer, "PNG").size(), QSize(40'000, 40'000)) << "a sound header";
    return png;
}

/// A layout with a text in its title and `picture` in its detail band, as its file holds it.
QByteArray layoutWith(const QByteArray& picture)
{
    Layout layout = defaultLayout("Bilder", {});
    layout.band(BandKind::Title)
        ->elements.push_back(
            {.kind = ElementKind::Text, .y = 8, .width = 60, .content = "Der Rest des Berichts"});
    layout.ensureBand(BandKind::Detail).height = 20;
    layout.band(BandKind::Detail)
        ->elements.push_back({.kind = ElementKind::Picture, .x = 10, .y = 2, .width = 20});
    const QString marker = "<picture x=\"10\" y=\"2\" width=\"20\" height=\"5\"/>";
    QByteArray xml = toXml(layout);
    EXPECT_TRUE(xml.contains(marker.toUtf8()));
    return xml.replace(marker.toUtf8(), "<picture x=\"10\" y=\"2\" width=\"20\" height=\"5\">"
                                            + picture.toBase64() + "</picture>");
}

/// A picture of a layout that cannot be decoded is named, kept for the next save, and left out
/// of the pages, which print the rest.
TEST(LayoutPictures, APictureThatCannotBeReadIsNamedKeptAndLeftOut)
{
    QImage sound(8, 8, QImage::Format_RGB32);
    sound.fill(Qt::red);
    const QByteArray png = pngOf(sound);
    const std::pair<const char*, QByteArray> cases[] = {
        {"damaged data", "kein Bild, nur Text"},
        {"a cut PNG", png.left(png.size() / 2)},
        {"beyond the allocation limit", hugePng()},
    };
    for (const auto& [what, picture] : cases) {
        SCOPED_TRACE(what);
        const Layout layout = fromXml(layoutWith(picture));
        const Element& element = layout.band(BandKind::Detail)->elements.back();
        EXPECT_TRUE(element.picture.isNull());
        EXPECT_EQ(unreadablePictures(layout),
                  QStringList{"Das Bild von Element 1 im Band »Detail« (bei 10 mm, 2 mm) kann "
                              "nicht gelesen werden!"});
        // Saving the layout again keeps what was there.
        EXPECT_TRUE(toXml(layout).contains(picture.toBase64()));
        EXPECT_EQ(fromXml(toXml(layout)), layout);

        QTemporaryDir folder;
        const QString pdf = folder.filePath("bilder.pdf");
        PrintData data;
        data.set("pdDate", QDate(2026, 12, 29));
        data.set("pcDruckInfo", QString());
        ReportRun run(layout, data);
        ASSERT_TRUE(writePdf(run, pdf));
        EXPECT_TRUE(pdfText(pdf).contains("Der Rest des Berichts"));
    }

    const Layout readable = fromXml(layoutWith(png));
    EXPECT_FALSE(readable.band(BandKind::Detail)->elements.back().picture.isNull());
    EXPECT_TRUE(unreadablePictures(readable).isEmpty());
}

} // namespace
} // namespace fondara

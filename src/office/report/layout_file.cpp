/*
 * Turns a Layout into XML and back, and finds, loads and saves such files in a folder. Loading
 * runs from readLayout through fromXml and readReport down to readBand and readElement; the
 * helpers throw a LayoutError at the first value they refuse, and readLayout makes a refusal of
 * it. Saving runs through toXml and shares the name tables and the structs' defaults with the
 * reader, so that an attribute left out reads back as the same value. Groups stand before bands in
 * the XML, because a band's group is checked against the groups already read.
 */
#include "office/report/layout_file.h"

#include "desktop/files.h"
#include "desktop/placed_file.h"
#include "office/report/expression.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

namespace fondara::report {

namespace {

// Written into each file; readReport refuses a higher number and accepts an equal, lower or
// missing one. Since unknown elements are skipped on reading, raising it is what makes an older
// program refuse a file instead of dropping content it does not know.
constexpr int formatVersion = 1;

/// More than any layout holds, pictures and all; a larger file is no layout, and reading it would
/// hold the workstation up.
constexpr qint64 largestFile = 10 << 20;
/// Bands and what they hold.
constexpr int mostElements = 10'000;
/// Each is evaluated twice for each row.
constexpr int mostGroups = 50;

// One counter serves the whole layout: readReport owns it and passes it on by reference, so bands
// and their elements add up. 100 bands of 99 elements each come to exactly 10,000 and pass; one
// more throws.
void countElement(int& elements)
{
    if (++elements > mostElements)
        throw LayoutError("Das Berichtslayout hat mehr als 10.000 Elemente.");
}

// These names are the file format, used for writing by nameOf and for reading by valueOf. Renaming
// one makes existing files unreadable, and a new enumerator needs an entry here before it can be
// saved under its own name.
const std::pair<BandKind, const char*> bandKinds[] = {{BandKind::Title, "title"},
                                                      {BandKind::PageHeader, "pageHeader"},
                                                      {BandKind::GroupHeader, "groupHeader"},
                                                      {BandKind::Detail, "detail"},
                                                      {BandKind::GroupFooter, "groupFooter"},
                                                      {BandKind::Summary, "summary"},
                                                      {BandKind::PageFooter, "pageFooter"}};

const std::pair<ElementKind, const char*> elementKinds[] = {{ElementKind::Text, "text"},
                                                            {ElementKind::Field, "field"},
                                                            {ElementKind::Line, "line"},
                                                            {ElementKind::Box, "box"},
                                                            {ElementKind::Picture, "picture"}};

const std::pair<Align, const char*> alignments[] = {
    {Align::Left, "left"}, {Align::Center, "center"}, {Align::Right, "right"}};

// Falls back to the first entry for a value the table lacks, so a forgotten enumerator is written
// under a wrong name without any error.
template<class Enum, size_t N>
const char* nameOf(const std::pair<Enum, const char*> (&names)[N], Enum value)
{
    for (const auto& [candidate, name] : names) {
        if (candidate == value)
            return name;
    }
    return names[0].second;
}

// The comparison is exact, letter case included. A missing attribute arrives as an empty view,
// matches nothing and throws too, so an optional attribute has to be tested for before the call,
// as readElement does for "align". `what` only names the attribute in the message.
template<class Enum, size_t N>
Enum valueOf(const std::pair<Enum, const char*> (&names)[N], QStringView name, const char* what)
{
    for (const auto& [candidate, text] : names) {
        if (name == QLatin1String(text))
            return candidate;
    }
    throw LayoutError(QString("Unbekannte Angabe %1=\"%2\"").arg(what, name).toStdString());
}

QString number(double value)
{
    // Two decimals are always produced first, so there is a point to stop at and zeros of the
    // whole part survive: 10 becomes "10.00" and then "10", 12.5 becomes "12.50" and then "12.5".
    // Anything finer than a hundredth is rounded away.
    return QString::number(value, 'f', 2).remove(QRegularExpression("\\.?0+$"));
}

// Writing.

void writeFont(QXmlStreamWriter& xml, const Font& font)
{
    // Only what differs from a default Font is written, and readFont starts from the same
    // defaults. Changing a default in Font therefore changes the look of saved layouts that leave
    // the attribute out.
    const Font plain;
    if (font.family != plain.family)
        xml.writeAttribute("font", font.family);
    if (font.size != plain.size)
        xml.writeAttribute("size", number(font.size));
    if (font.bold)
        xml.writeAttribute("bold", "true");
    if (font.italic)
        xml.writeAttribute("italic", "true");
    if (font.underline)
        xml.writeAttribute("underline", "true");
}

void writeElement(QXmlStreamWriter& xml, const Element& element)
{
    xml.writeStartElement(nameOf(elementKinds, element.kind));
    xml.writeAttribute("x", number(element.x));
    xml.writeAttribute("y", number(element.y));
    xml.writeAttribute("width", number(element.width));
    xml.writeAttribute("height", number(element.height));
    writeFont(xml, element.font);
    if (element.align != Align::Left)
        xml.writeAttribute("align", nameOf(alignments, element.align));
    if (!element.format.isEmpty())
        xml.writeAttribute("format", element.format);
    if (element.blankWhenZero)
        xml.writeAttribute("blankWhenZero", "true");
    if (element.grow)
        xml.writeAttribute("grow", "true");
    if (element.border)
        xml.writeAttribute("border", "true");
    if (element.penWidth != Element{}.penWidth)
        xml.writeAttribute("pen", number(element.penWidth));
    if (!element.printWhen.isEmpty())
        xml.writeAttribute("printWhen", element.printWhen);
    // A picture that was decoded is encoded afresh as PNG in base64. One that readElement could
    // not decode is null and has its original base64 in `content`, so it falls to the branch below
    // and is written back unchanged.
    if (element.kind == ElementKind::Picture && !element.picture.isNull()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        element.picture.save(&buffer, "PNG");
        xml.writeCharacters(QString::fromLatin1(png.toBase64()));
    } else if (!element.content.isEmpty()) {
        xml.writeCharacters(element.content);
    }
    xml.writeEndElement();
}

// Reading.

double length(const QXmlStreamAttributes& attributes, const char* name, double otherwise,
              double most = 2000)
{
    // Missing and empty attributes both give the default.
    const QStringView text = attributes.value(QLatin1String(name));
    if (text.isEmpty())
        return otherwise;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0 || value > most)
        throw LayoutError(QString("Ungültige Länge %1=\"%2\"").arg(name, text).toStdString());
    return value;
}

bool flag(const QXmlStreamAttributes& attributes, const char* name)
{
    // Only the exact word "true" counts; "1", "TRUE" and a missing attribute are all false.
    return attributes.value(QLatin1String(name)) == QLatin1String("true");
}

QString text(const QXmlStreamAttributes& attributes, const char* name,
             const QString& otherwise = {})
{
    // Unlike length(), an attribute that is present but empty stays empty; the default applies
    // only where it is missing.
    return attributes.hasAttribute(QLatin1String(name))
               ? attributes.value(QLatin1String(name)).toString()
               : otherwise;
}

Font readFont(const QXmlStreamAttributes& attributes)
{
    Font font;
    font.family = text(attributes, "font", font.family);
    // Letters of 7 cm; a larger font is no report's, and a long text in it would run to
    // thousands of pages.
    constexpr double largestFont = 200;
    font.size = length(attributes, "size", font.size, largestFont);
    // A size that is too small is raised rather than refused: "0.5" gives 1, while "201" has
    // already thrown in length().
    if (font.size < 1)
        font.size = 1;
    font.bold = flag(attributes, "bold");
    font.italic = flag(attributes, "italic");
    font.underline = flag(attributes, "underline");
    return font;
}

Element readElement(QXmlStreamReader& xml)
{
    // Name and attributes must be taken before readElementText() below, which moves the reader on
    // to the element's end tag.
    const QXmlStreamAttributes a = xml.attributes();
    Element element;
    element.kind = valueOf(elementKinds, xml.name(), "Element");
    element.x = length(a, "x", 0);
    element.y = length(a, "y", 0);
    element.width = length(a, "width", element.width);
    element.height = length(a, "height", element.height);
    element.font = readFont(a);
    element.align =
        a.hasAttribute("align") ? valueOf(alignments, a.value("align"), "align") : Align::Left;
    element.format = text(a, "format");
    element.blankWhenZero = flag(a, "blankWhenZero");
    element.grow = flag(a, "grow");
    // A Box gets its border whatever the file says, which keeps the rule stated at
    // Element::border.
    element.border = flag(a, "border") || element.kind == ElementKind::Box;
    element.penWidth = length(a, "pen", element.penWidth);
    element.printWhen = text(a, "printWhen");
    // A child element inside is an error to the reader; it does not throw here but shows up in
    // hasError(), which fromXml checks at the end.
    const QString content = xml.readElementText();
    if (element.kind == ElementKind::Picture) {
        element.picture = QImage::fromData(QByteArray::fromBase64(content.toLatin1()), "PNG");
        // A picture that cannot be decoded, damaged or too large, keeps its data, so that
        // saving the layout again loses nothing; unreadablePictures() names it.
        if (element.picture.isNull())
            element.content = content.trimmed();
    } else {
        element.content = content;
    }
    return element;
}

Band readBand(QXmlStreamReader& xml, int groupCount, int& elements)
{
    const QXmlStreamAttributes a = xml.attributes();
    Band band;
    band.kind = valueOf(bandKinds, a.value("kind"), "kind");
    band.height = length(a, "height", band.height);
    // A missing or unreadable number gives 0, the outermost group.
    band.group = a.value("group").toInt();
    const bool isGrouped = band.kind == BandKind::GroupHeader || band.kind == BandKind::GroupFooter;
    // groupCount holds the groups read so far, so with two of them 0 and 1 are valid and 2 throws.
    // A group band standing before its group in the file is refused as well.
    if (isGrouped && (band.group < 0 || band.group >= groupCount))
        throw LayoutError("Ein Gruppenband gehört zu keiner Gruppe.");
    while (xml.readNextStartElement()) {
        countElement(elements);
        band.elements.push_back(readElement(xml));
    }
    return band;
}

Layout readReport(QXmlStreamReader& xml)
{
    const QXmlStreamAttributes a = xml.attributes();
    if (a.value("version").toInt() > formatVersion)
        throw LayoutError("Das Berichtslayout ist von einer neueren Programmversion.");
    Layout layout;
    // Anything but "label", even a missing kind, is read as a report.
    layout.kind =
        a.value("kind") == QLatin1String("label") ? LayoutKind::Label : LayoutKind::Report;
    layout.title = text(a, "title");
    layout.alias = text(a, "alias");
    layout.printer = text(a, "printer");
    int elements = 0;
    // Each branch has to consume its element to the end tag, by skipCurrentElement() or
    // readBand(), or the next call would descend into it instead of going on to its sibling.
    while (xml.readNextStartElement()) {
        const QXmlStreamAttributes e = xml.attributes();
        if (xml.name() == QLatin1String("page")) {
            layout.page.landscape = flag(e, "landscape");
            layout.page.marginTop = length(e, "top", layout.page.marginTop);
            layout.page.marginBottom = length(e, "bottom", layout.page.marginBottom);
            layout.page.marginLeft = length(e, "left", layout.page.marginLeft);
            layout.page.marginRight = length(e, "right", layout.page.marginRight);
            xml.skipCurrentElement();
        } else if (xml.name() == QLatin1String("labels")) {
            // toInt() gives 0 for a missing or unreadable number, which the clamp lifts to 1, so
            // the grid always has at least one column and one row. Counts above the limits are cut
            // rather than refused: 100 columns become 20.
            layout.labels.columns = std::clamp(e.value("columns").toInt(), 1, 20);
            layout.labels.rows = std::clamp(e.value("rows").toInt(), 1, 50);
            layout.labels.labelWidth = length(e, "width", layout.labels.labelWidth);
            layout.labels.labelHeight = length(e, "height", layout.labels.labelHeight);
            layout.labels.gapX = length(e, "gapX", 0);
            layout.labels.gapY = length(e, "gapY", 0);
            xml.skipCurrentElement();
        } else if (xml.name() == QLatin1String("group")) {
            // Tested before the push, so the 50th group still goes in and the 51st throws.
            if (layout.groups.size() == mostGroups)
                throw LayoutError("Das Berichtslayout hat mehr als 50 Gruppen.");
            layout.groups.push_back(
                {.expression = text(e, "expression"), .reprintHeader = flag(e, "reprintHeader")});
            xml.skipCurrentElement();
        } else if (xml.name() == QLatin1String("band")) {
            countElement(elements);
            layout.bands.push_back(readBand(xml, int(layout.groups.size()), elements));
        } else {
            xml.skipCurrentElement();
        }
    }
    // Files may list their bands in any order; sorting restores the order that Layout::bands
    // promises.
    layout.sortBands();
    return layout;
}

} // namespace

QByteArray toXml(const Layout& layout)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement("report");
    xml.writeAttribute("version", QString::number(formatVersion));
    xml.writeAttribute("kind", layout.kind == LayoutKind::Label ? "label" : "report");
    xml.writeAttribute("title", layout.title);
    if (!layout.alias.isEmpty())
        xml.writeAttribute("alias", layout.alias);
    if (!layout.printer.isEmpty())
        xml.writeAttribute("printer", layout.printer);

    xml.writeStartElement("page");
    xml.writeAttribute("landscape", layout.page.landscape ? "true" : "false");
    xml.writeAttribute("top", number(layout.page.marginTop));
    xml.writeAttribute("bottom", number(layout.page.marginBottom));
    xml.writeAttribute("left", number(layout.page.marginLeft));
    xml.writeAttribute("right", number(layout.page.marginRight));
    xml.writeEndElement();
    // The grid of a report is not saved; reading it back gives the defaults of LabelGrid.
    if (layout.kind == LayoutKind::Label) {
        xml.writeStartElement("labels");
        xml.writeAttribute("columns", QString::number(layout.labels.columns));
        xml.writeAttribute("rows", QString::number(layout.labels.rows));
        xml.writeAttribute("width", number(layout.labels.labelWidth));
        xml.writeAttribute("height", number(layout.labels.labelHeight));
        xml.writeAttribute("gapX", number(layout.labels.gapX));
        xml.writeAttribute("gapY", number(layout.labels.gapY));
        xml.writeEndElement();
    }
    // Has to come before the bands, since readBand refuses a group it has not yet seen. The
    // position in the list is the group's number.
    for (const Group& group : layout.groups) {
        xml.writeStartElement("group");
        xml.writeAttribute("expression", group.expression);
        if (group.reprintHeader)
            xml.writeAttribute("reprintHeader", "true");
        xml.writeEndElement();
    }
    for (const Band& band : layout.bands) {
        xml.writeStartElement("band");
        xml.writeAttribute("kind", nameOf(bandKinds, band.kind));
        if (band.kind == BandKind::GroupHeader || band.kind == BandKind::GroupFooter)
            xml.writeAttribute("group", QString::number(band.group));
        xml.writeAttribute("height", number(band.height));
        for (const Element& element : band.elements)
            writeElement(xml, element);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

Layout fromXml(const QByteArray& content)
{
    QXmlStreamReader xml(content);
    // Empty input and content that breaks off before its first element end here too, as no start
    // element is found.
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("report"))
        throw LayoutError("Die Datei ist kein Berichtslayout.");
    Layout layout = readReport(xml);
    // Broken XML only ends the reading loops, so readReport returns what it had gathered until
    // then. Without this check a truncated file would pass as a shorter layout.
    if (xml.hasError())
        throw LayoutError(QString("Das Berichtslayout ist beschädigt (Zeile %1): %2")
                              .arg(xml.lineNumber())
                              .arg(xml.errorString())
                              .toStdString());
    return layout;
}

Result<Layout> readLayout(const QString& path)
{
    desktop::PlacedFile file(path, largestFile);
    const QByteArray content = file.readAll();
    try {
        // Thrown inside the try so that the handler below puts the path in front, as for faults in
        // the XML.
        if (file.problem() == desktop::PlacedFile::Problem::TooLarge)
            throw LayoutError(
                QString(
                    "Das Berichtslayout ist größer als %1 MB und kann kein Berichtslayout sein.")
                    .arg(largestFile >> 20)
                    .toStdString());
        if (!file.isOpen())
            return refuse("Das Berichtslayout " + file.notice());
        return fromXml(content);
    } catch (const LayoutError& error) {
        // fromXml knows only bytes, so the path is added here. Exceptions other than LayoutError
        // pass through to the caller.
        return refuse(QDir::toNativeSeparators(path) + ": " + QString::fromStdString(error.what()));
    }
}

QStringList unreadablePictures(const Layout& layout)
{
    QStringList said;
    for (const Band& band : layout.bands) {
        const bool isGrouped =
            band.kind == BandKind::GroupHeader || band.kind == BandKind::GroupFooter;
        // Groups count from 0 in the layout but from 1 for the reader of the message, and so do
        // the elements below.
        const QString name =
            bandName(band.kind) + (isGrouped ? " " + QString::number(band.group + 1) : QString());
        for (size_t at = 0; at < band.elements.size(); ++at) {
            const Element& element = band.elements[at];
            // Null with content is the mark readElement leaves on data it could not decode. A
            // picture element that simply has no data is null without content and is not reported.
            if (element.kind == ElementKind::Picture && element.picture.isNull()
                && !element.content.isEmpty())
                said << QString("Das Bild von Element %1 im Band »%2« (bei %3 mm, %4 mm) kann "
                                "nicht gelesen werden!")
                            .arg(at + 1)
                            .arg(name, number(element.x), number(element.y));
        }
    }
    return said;
}

// writeWholeFile gives something that tests true when it fails, the reverse of Result; its own
// text is dropped in favour of the message here.
Outcome writeLayout(const Layout& layout, const QString& path)
{
    // What the system says of it, such as "Unknown error" for a full disk, tells the clerk
    // nothing.
    if (desktop::writeWholeFile(path, toXml(layout)))
        return refuse("Das Berichtslayout " + QDir::toNativeSeparators(path)
                      + " konnte nicht gespeichert werden. Der Datenträger ist vielleicht voll "
                        "oder der Ordner schreibgeschützt; ein bisheriges Berichtslayout bleibt, "
                        "wie es war.");
    return {};
}

QString findLayoutFile(const QString& folder, const QString& name)
{
    if (!isPlainFileName(name))
        return {};
    const QDir dir(folder);
    // The exact spelling wins where a folder holds names that differ only in letter case;
    // otherwise the first match of the listing is taken, so "liste.frx" finds "LISTE.FRX".
    if (dir.exists(name))
        return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::Files);
    const auto found = std::ranges::find_if(entries, [&](const QString& entry) {
        return entry.compare(name, Qt::CaseInsensitive) == 0;
    });
    return found == entries.end() ? QString() : dir.filePath(*found);
}

bool isPlainFileName(const QString& name)
{
    static const QRegularExpression forbidden(R"([/\\:*?"<>|\x00-\x1f])");
    // "." and ".." contain no forbidden character and need their own test, while "../a.frx"
    // already fails on its slash. A name of nothing but blanks is refused, and size() counts
    // UTF-16 units.
    return !name.trimmed().isEmpty() && name != "." && name != ".." && !name.contains(forbidden)
           && name.size() <= 255;
}

int clearPrinters(const QString& folder)
{
    int cleared = 0;
    const QDir dir(folder);
    // Name filters ignore letter case.
    for (const QFileInfo& entry : dir.entryInfoList(
             {QString("*") + reportExtension, QString("*") + labelExtension}, QDir::Files)) {
        // A file that cannot be read and one without a printer are both passed over, so only files
        // that really change are rewritten.
        const Result<Layout> read = readLayout(entry.filePath());
        if (!read || read->printer.isEmpty())
            continue;
        Layout layout = *read;
        layout.printer.clear();
        // Adds 1 for a file that was saved and 0 for one that was refused; a failure does not stop
        // the others.
        cleared += bool(writeLayout(layout, entry.filePath()));
    }
    return cleared;
}

} // namespace fondara::report

/*
 * Runs writeLetter from end to end: each test builds a template package part by part, has a letter
 * made from it and judges the letter's text, its raw XML or the wording of the refusal. All tests
 * but the first share a fixture with a folder, a template path and a letter path, new for each
 * test. Inside a test the same template path is written again and again, so a case must write its
 * package before it calls writeLetter. Checks that a refused letter does not exist hold only while
 * no earlier case has left one at that path.
 */
#include "office/letter.h"
#include "office/letter_package.h"
#include "support/unpacked.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <sys/stat.h>

namespace fondara {
namespace {

// Declares the main part alone. Headers, styles and pictures that tests add stay undeclared unless
// a test puts further declarations in front of this Override.
const QByteArray types =
    R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml"/></Types>)";

/// A template whose placeholders Word has split into runs of their own, as it does after edits.
QByteArray document()
{
    // The bold run cuts a placeholder into "!Da" and "TUM!", so it is found only by reading across
    // runs and ignoring case. The second table's row has an empty cell and one with a preserved
    // space, two kinds of cell that filling has to cope with.
    return R"(<?xml version="1.0" encoding="UTF-8"?><w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)"
           R"(<w:p><w:r><w:t>Datum: !Da</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>TUM! und !datum!</w:t></w:r></w:p>)"
           R"(<w:p><w:r><w:t>!adresse!</w:t></w:r></w:p>)"
           R"(<w:tbl><w:tr><w:tc><w:p><w:r><w:t>Eins</w:t></w:r></w:p></w:tc></w:tr></w:tbl>)"
           R"(<w:tbl><w:tr><w:tc><w:p/></w:tc><w:tc><w:p><w:r><w:t xml:space="preserve"> </w:t></w:r></w:p></w:tc></w:tr></w:tbl>)"
           R"(</w:body></w:document>)";
}

TEST(Letter, PlaceholdersAreReplacedWhereverTheyAreSplitAndTablesGrowFromTheirFirstRow)
{
    QTemporaryDir folder;
    const QString dotx = folder.filePath("vorlage.dotx");
    ASSERT_TRUE(
        writePackage(dotx, {{"[Content_Types].xml", types}, {"word/document.xml", document()}}));
    LetterContent content;
    // The address holds characters that XML must escape and a "\r\n" that has to count as one line
    // end, not two.
    content.placeholders = {{"!datum!", "01.02.2027"},
                            {"!adresse!", "Gemeinde <Marien> & Co\r\nKirchplatz 1"}};
    // Three rows, so that the table's rows move in memory while it grows.
    content.tables = {
        {.number = 2,
         .rows = {{"Baufonds", "100,00 €"}, {"Eigenmittel", "5,00 €"}, {"Zuschuss", "1,00 €"}}}};
    const QString docx = folder.filePath("brief.docx");
    ASSERT_TRUE(writeLetter(dotx, docx, content));

    // Tables count from 1: "Eins" in the first stays, the second gets three rows from its single
    // one. Its second cell keeps the template's space in front of the filled text, hence " 100,00
    // €".
    EXPECT_EQ(letterText(docx), "Datum: 01.02.2027 und 01.02.2027\n"
                                "Gemeinde <Marien> & Co\nKirchplatz 1\n"
                                "Eins\n"
                                "Baufonds\n 100,00 €\nEigenmittel\n 5,00 €\nZuschuss\n 1,00 €");

    // A missing table is a failure, and nothing is written.
    content.tables = {{.number = 3, .rows = {{"x"}}}};
    EXPECT_EQ(writeLetter(dotx, folder.filePath("nie.docx"), content).message(),
              "Die Vorlage hat keine Tabelle 3!");
    EXPECT_FALSE(QFile::exists(folder.filePath("nie.docx")));
    // The letter from the first call still lies at this path, so only the outcome can be checked
    // here, not the file's absence.
    EXPECT_FALSE(writeLetter(folder.filePath("fehlt.dotx"), docx, content));
}

// The body goes in as it is, unchecked, which lets tests pass broken or deeply nested XML. The
// prefix w is bound here, so a body need not declare it.
QByteArray documentWith(const QByteArray& body)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?><w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)"
           + body + "</w:body></w:document>";
}

class LetterTest : public testing::Test
{
protected:
    /// The document part of a written letter, when it is well-formed XML.
    QString documentPart(const QString& docx)
    {
        const QString unpacked = folder.filePath("unpacked");
        if (!unpackArchive(CMAKE_PROGRAM, docx, unpacked))
            return {};
        QFile file(unpacked + "/word/document.xml");
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QString xml = QString::fromUtf8(file.readAll());
        QXmlStreamReader reader(xml);
        // An error shows only once the reader reaches it, so the whole part is read before
        // hasError is asked; atEnd also turns true on an error, which ends the loop.
        while (!reader.atEnd())
            reader.readNext();
        // The parser's message takes the place of the XML, so that a failed check on the text
        // prints the reason. An empty string means that unpacking or opening failed.
        return reader.hasError() ? QString("not well-formed: ") + reader.errorString() : xml;
    }

    // Must stay declared before the two paths: members are initialised in the order of
    // declaration, and both paths are built from this folder.
    QTemporaryDir folder;
    const QString dotx = folder.filePath("vorlage.dotx");
    const QString docx = folder.filePath("brief.docx");
};

TEST_F(LetterTest, OnlyTheTemplatesOwnPlaceholdersAreFilledAndEveryTextMakesADocumentThatOpens)
{
    ASSERT_TRUE(writePackage(
        dotx, {{"[Content_Types].xml", types},
               {"word/document.xml",
                documentWith(R"(<w:p><w:r><w:t>!kopftext! / !TELEFON!</w:t></w:r></w:p>)"
                             R"(<w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl>)")}}));
    // The first half of a surrogate pair, 0xD83D, without its second half is no character, so XML
    // cannot hold it.
    const QChar lone = QChar::highSurrogate(0x1F600);
    const QString replaced(QChar::ReplacementCharacter);
    LetterContent content;
    // Values are not searched again: "!telefon!" inside the first value and "!fax!" inside the
    // second stay as text, while the template's own "!TELEFON!" is filled. \x01, 0xFFFE and the
    // lone surrogate give the three replacement characters in a row that are expected below.
    content.placeholders = {
        {"!kopftext!", QString("Bitte !telefon! anrufen\vZeile\tSpalte\fSeite\x01") + QChar(0xFFFE)
                           + lone + "!kopftext!"},
        {"!telefon!", "0511 !fax!"},
        {"!fax!", "nie"}};
    content.tables = {{.number = 1, .rows = {{QString("Eins\x0bZwei") + lone + QChar(0xFFFF)}}}};
    ASSERT_TRUE(writeLetter(dotx, docx, content));

    // Word's line break and page break become its elements, a tab its own; what else XML cannot
    // hold shows as U+FFFD.
    EXPECT_EQ(letterText(docx), "Bitte !telefon! anrufen\nZeile\tSpalte\fSeite" + replaced
                                    + replaced + replaced + "!kopftext! / 0511 !fax!\n"
                                    + "Eins\nZwei" + replaced + replaced);
    const QString xml = documentPart(docx);
    // One break comes from \v in the placeholder and one from \x0b in the table cell; both are the
    // same character, code 11.
    EXPECT_EQ(xml.count("<w:br/>"), 2) << qPrintable(xml);
    EXPECT_EQ(xml.count("<w:br w:type=\"page\"/>"), 1);
    EXPECT_EQ(xml.count("<w:tab/>"), 1);
}

TEST_F(LetterTest, ATemplateThatWouldNotMakeADocumentIsRefusedWithItsReason)
{
    const QByteArray deep = QByteArray("<w:p>").repeated(200'000);
    const QString notice = "Die Vorlagendatei kann nicht gelesen werden!";
    // Each case pairs the parts of a package with the start of its refusal. Where the text ends in
    // "beschädigt: ", the detail after it is left open. A w:body inside a paragraph does not count
    // as the document's body, and two part names that differ only in case count as the same part.
    const std::vector<std::pair<std::vector<std::pair<QString, QByteArray>>, QString>> cases{
        {{{"[Content_Types].xml", types}, {"word/document.xml", documentWith("<w:p><w:r>")}},
         notice + "\nIhr Teil »word/document.xml« ist beschädigt: "},
        {{{"[Content_Types].xml", types}, {"word/document.xml", documentWith(deep)}},
         notice + "\nIhr Teil »word/document.xml« ist beschädigt: Er ist zu tief verschachtelt."},
        {{{"[Content_Types].xml", types},
          {"word/document.xml", document()},
          {"word/header1.xml", "<w:hdr>"}},
         notice + "\nIhr Teil »word/header1.xml« ist beschädigt: "},
        {{{"[Content_Types].xml", types},
          {"word/document.xml", document()},
          {"word/styles.xml", "<w:styles><w:style></w:styles>"}},
         notice + "\nIhr Teil »word/styles.xml« ist beschädigt: "},
        {{{"[Content_Types].xml", types}}, notice + "\nIhr fehlt der Teil »word/document.xml«."},
        {{{"word/document.xml", document()}},
         notice + "\nIhr fehlt der Teil »[Content_Types].xml«."},
        {{{"[Content_Types].xml", types},
          {"word/document.xml", R"(<w:document xmlns:w="x"><w:p><w:body/></w:p></w:document>)"}},
         "Die Vorlage hat keinen Textkörper!"},
        {{{"[Content_Types].xml", types},
          {"word/document.xml", document()},
          {"WORD/document.xml", document()}},
         notice + "\nIhr Teil »WORD/document.xml« steht zweimal darin."},
    };
    LetterContent content;
    content.placeholders = {{"!datum!", "01.02.2027"}};
    for (const auto& [parts, refusal] : cases) {
        ASSERT_TRUE(writePackage(dotx, parts));
        const Outcome written = writeLetter(dotx, docx, content);
        EXPECT_FALSE(written) << qPrintable(refusal);
        EXPECT_TRUE(written.message().startsWith(refusal)) << qPrintable(written.message());
        EXPECT_FALSE(QFile::exists(docx));
    }
    QFile notAZip(dotx);
    ASSERT_TRUE(notAZip.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // These four bytes are the signature that opens a ZIP entry, so a look at the start of the
    // file alone would take this text for a package.
    notAZip.write("PK\x03\x04 kein Archiv");
    // Closing writes out what QFile still buffers; before that, writeLetter could find an empty
    // file.
    notAZip.close();
    EXPECT_EQ(writeLetter(dotx, docx, content).message(),
              notice + "\nSie ist kein Paket im ZIP-Format, wie es jede Word-Datei ist.");

    // A named pipe in the template's place would keep the letter waiting for ever.
    const QString pipe = folder.filePath("kf.dotx");
    // Opening a pipe to read normally blocks until someone opens it to write, and nobody does
    // here. The kind of file therefore has to be known before it is opened.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_EQ(writeLetter(pipe, docx, content).message(),
              notice + '\n' + QDir::toNativeSeparators(pipe)
                  + " ist keine gewöhnliche Datei und wird nicht gelesen.");
}

TEST_F(LetterTest, ATemplateWithADtdOrNamesOutsideThePackageIsRefused)
{
    // A Word document declares no entities: one of them, used again and again, would make the
    // letter of a few kilobytes one of millions of characters.
    const QByteArray entities = R"(<?xml version="1.0"?><!DOCTYPE w:document [<!ENTITY e ")"
                                + QByteArray(4000, 'x') + R"(">]>)";
    // This entity stands for a file outside the package, whose content would end up in the letter
    // if it were resolved.
    const QByteArray external =
        R"(<?xml version="1.0"?><!DOCTYPE w:styles [<!ENTITY e SYSTEM "file:///etc/hostname">]>)";
    const QString notice = "Die Vorlagendatei kann nicht gelesen werden!\n";
    const QString dtd = "« hat eine DTD, die ein Word-Dokument nie hat.";
    const QString named = "Ein Teil hat den Namen »%1«, der kein schlichter Name im Paket ist.";
    // Refused names climb out with "..", start at the root, use a backslash, a colon or an empty
    // step, hold a control character or are too long. The escape character comes back as U+FFFD in
    // the message, whereas the name of 1,105 characters is given in full.
    const std::vector<std::pair<std::vector<std::pair<QString, QByteArray>>, QString>> cases{
        {{{"[Content_Types].xml", types},
          {"word/document.xml", entities + R"(<w:document xmlns:w="x"><w:body><w:p><w:r><w:t>)"
                                    + QByteArray("&e;").repeated(20'000)
                                    + "</w:t></w:r></w:p></w:body></w:document>"}},
         notice + "Ihr Teil »word/document.xml" + dtd},
        {{{"[Content_Types].xml", types},
          {"word/document.xml", document()},
          {"word/styles.xml", external + "<w:styles>&e;</w:styles>"}},
         notice + "Ihr Teil »word/styles.xml" + dtd},
        {{{"[Content_Types].xml", types},
          {"word/document.xml", document()},
          {"../../Autostart/brief.xml", document()}},
         notice + named.arg("../../Autostart/brief.xml")},
        {{{"[Content_Types].xml", types}, {"word/document.xml", document()}, {"/etc/x", "x"}},
         notice + named.arg("/etc/x")},
        {{{"[Content_Types].xml", types},
          {"word/document.xml", document()},
          {"word\\..\\x.xml", "x"}},
         notice + named.arg("word\\..\\x.xml")},
        {{{"[Content_Types].xml", types}, {"word/document.xml", document()}, {"word//x", "x"}},
         notice + named.arg("word//x")},
        {{{"[Content_Types].xml", types}, {"word/document.xml", document()}, {"C:x", "x"}},
         notice + named.arg("C:x")},
        {{{"[Content_Types].xml", types},
          {"word/document.xml", document()},
          {QString("word/a\x1b[2Jb.xml"), "x"}},
         notice + named.arg(QString("word/a") + QChar::ReplacementCharacter + "[2Jb.xml")},
        {{{"[Content_Types].xml", types},
          {"word/document.xml", document()},
          {"word/" + QString(1100, 'n'), "x"}},
         notice + named.arg("word/" + QString(1100, 'n'))},
    };
    LetterContent content;
    content.placeholders = {{"!datum!", "01.02.2027"}};
    for (const auto& [parts, refusal] : cases) {
        ASSERT_TRUE(writePackage(dotx, parts));
        EXPECT_EQ(writeLetter(dotx, docx, content).message().toStdString(), refusal.toStdString());
        EXPECT_FALSE(QFile::exists(docx));
    }
}

TEST_F(LetterTest, ATemplateWhosePartsTogetherUnpackBeyondWhatALetterNeedsIsRefused)
{
    // Each part is far below what one part may be; together they are more than a letter with
    // its pictures can plausibly hold.
    std::vector<std::pair<QString, QByteArray>> parts{{"[Content_Types].xml", types},
                                                      {"word/document.xml", document()}};
    // 12 << 20 is 12,582,912 bytes. Three such parts make 37,748,736 and pass the limit; the two
    // left after pop_back make 25,165,824 and stay below it.
    for (int n = 1; n <= 3; ++n)
        parts.emplace_back(QString("word/media/bild%1.png").arg(n), QByteArray(12 << 20, '\0'));
    ASSERT_TRUE(writePackage(dotx, parts));
    EXPECT_EQ(writeLetter(dotx, docx, {}).message().toStdString(),
              "Die Vorlagendatei kann nicht gelesen werden!\n"
              "Ihre Teile ergeben entpackt mehr als 32 MB; so groß ist keine Briefvorlage.");
    EXPECT_FALSE(QFile::exists(docx));

    parts.pop_back();
    ASSERT_TRUE(writePackage(dotx, parts));
    EXPECT_TRUE(writeLetter(dotx, docx, {}));
}

TEST_F(LetterTest, ALetterThatWouldGrowBeyondWhatItsTemplateMayHoldIsRefusedAndNotWritten)
{
    const QString notice = "Der Brief würde entpackt größer als 32 MB; so groß ist kein Brief. "
                           "Er wird nicht geschrieben.";
    const auto paragraphOf = [](const QByteArray& text) {
        return "<w:p><w:r><w:t>" + text + "</w:t></w:r></w:p>";
    };
    const QByteArray row =
        "<w:tbl><w:tr><w:tc>" + paragraphOf(QByteArray(300'000, 'x')) + "</w:tc></w:tr></w:tbl>";
    // "values" would give 48,770 × 1,000 = 48,770,000 characters. "breaks" has just 5,000,000, but
    // as <w:br/>, 7 bytes each, they take 35,000,000, so counting a value's characters would not
    // be enough. A row carries 300,000 bytes: 120 copies make 36,000,000 and are refused, 60 make
    // 18,000,000 and pass, as do the 20,000,000 characters of "long values".
    const struct
    {
        const char* what;
        QByteArray body;
        QString value;
        int rows;
        bool isWritten;
    } cases[] = {
        // A template of a few kilobytes, a placeholder repeated, each with a long value.
        {"values", paragraphOf(QByteArray("!x!").repeated(48'770)), QString(1'000, 'v'), 0, false},
        // Each line end of a value becomes an element of its own.
        {"breaks", paragraphOf(QByteArray("!x!").repeated(5'000)), QString(1'000, '\n'), 0, false},
        // Each row is a copy of the table's first.
        {"rows", row, "", 120, false},
        {"some rows", row, "", 60, true},
        {"long values", paragraphOf(QByteArray("!x!").repeated(10'000)), QString(2'000, 'v'), 0,
         true},
    };
    for (const auto& letter : cases) {
        SCOPED_TRACE(letter.what);
        ASSERT_TRUE(writePackage(dotx, {{"[Content_Types].xml", types},
                                        {"word/document.xml", documentWith(letter.body)}}));
        LetterContent content;
        content.placeholders = {{"!x!", letter.value}};
        // A body without a table must get no table entry, or the letter would be refused for the
        // missing table instead of its size.
        if (letter.rows > 0)
            content.tables = {
                {.number = 1, .rows = std::vector<QStringList>(size_t(letter.rows), {"a"})}};
        const Outcome written = writeLetter(dotx, docx, content);
        if (letter.isWritten) {
            EXPECT_TRUE(written) << qPrintable(written.message());
        } else {
            EXPECT_EQ(written.message().toStdString(), notice.toStdString());
            EXPECT_FALSE(QFile::exists(docx));
        }
        EXPECT_FALSE(QFile::exists(docx + ".part"));
        // Clears the path for the next case, whose check that no letter exists would otherwise
        // find this one. After a refusal there is nothing to remove, and the result is ignored.
        QFile::remove(docx);
    }
}

TEST_F(LetterTest, APlaceholderLeftOutTakesItsParagraphOrItsTableRowWithIt)
{
    const QByteArray header =
        R"(<w:hdr xmlns:w="x"><w:p><w:r><w:t>!weg!</w:t></w:r></w:p></w:hdr>)";
    ASSERT_TRUE(writePackage(
        dotx,
        {{"[Content_Types].xml", types},
         {"word/header1.xml", header},
         {"word/document.xml",
          documentWith(
              R"(<w:p><w:r><w:t>Vorher</w:t></w:r></w:p>)"
              R"(<w:p><w:r><w:t>!Leer! bleibt nicht</w:t></w:r></w:p>)"
              R"(<w:tbl><w:tr><w:tc><w:p><w:r><w:t>Summe</w:t></w:r></w:p></w:tc></w:tr>)"
              R"(<w:tr><w:tc><w:p><w:r><w:t>!betrag!</w:t></w:r></w:p></w:tc></w:tr></w:tbl>)"
              R"(<w:tbl><w:tr><w:tc><w:p><w:r><w:t>!weg!</w:t></w:r></w:p></w:tc></w:tr></w:tbl>)"
              R"(<w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl>)"
              R"(<w:p><w:r><w:t>Nachher</w:t></w:r></w:p><w:sectPr/>)")}}));
    // Two of the placeholders have a value and are left out as well: leaving out wins, and
    // "!LEER!" matches the template's "!Leer!" despite its case.
    LetterContent content;
    content.placeholders = {{"!betrag!", "0,00 €"}, {"!leer!", " "}};
    content.leftOut = {"!betrag!", "!LEER!", "!weg!"};
    // The third table of the template is still the third, though the second goes.
    content.tables = {{.number = 3, .rows = {{"Dekanat"}}}};
    ASSERT_TRUE(writeLetter(dotx, docx, content));
    // The paragraph with "!Leer!" goes together with the rest of its text. The first table loses
    // the row of "!betrag!" and keeps "Summe"; the second loses its single row and so goes
    // altogether, which leaves two tables of three.
    EXPECT_EQ(letterText(docx), "Vorher\nSumme\nDekanat\nNachher");
    const QString xml = documentPart(docx);
    EXPECT_EQ(xml.count("<w:tbl>"), 2) << qPrintable(xml);
    // The section properties have to remain the last element of the body, behind the last
    // paragraph.
    EXPECT_TRUE(
        xml.endsWith("<w:p><w:r><w:t>Nachher</w:t></w:r></w:p><w:sectPr/></w:body></w:document>\n"))
        << qPrintable(xml);
    // A header whose only paragraph goes keeps an empty one, without which Word would not open it.
    const QString unpacked = folder.filePath("unpacked");
    // Relies on the documentPart call above, which unpacked the letter into this folder.
    QFile written(unpacked + "/word/header1.xml");
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains(R"(<w:hdr xmlns:w="x"><w:p/></w:hdr>)"));
}

/// The package with one byte of its central directory's entries changed, at the offset within
/// each entry.
void changeCentralDirectory(const QString& package, int offset, char byte)
{
    QFile file(package);
    // A failed ASSERT leaves only this helper, not the test that called it, which goes on with the
    // package unchanged.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // These four bytes open each entry of the central directory. The search runs over the whole
    // file, so it suits packages whose part data does not happen to contain them.
    for (qsizetype at = bytes.indexOf("PK\x01\x02"); at >= 0;
         at = bytes.indexOf("PK\x01\x02", at + 4))
        bytes[at + offset] = byte;
    file.resize(0);
    file.write(bytes);
}

TEST_F(LetterTest, EveryPartThatWordReadsAsXmlAndEveryNameIsCheckedAndEveryRefusalSaysWhy)
{
    const QString notice = "Die Vorlagendatei kann nicht gelesen werden!\n";
    const QByteArray dtd = R"(<?xml version="1.0"?><!DOCTYPE x [<!ENTITY e "eeee">]><x>&e;</x>)";
    const QString named = "Ein Teil hat den Namen »%1«, der kein schlichter Name im Paket ist.";
    // The declarations land before the single Override in a copy, so the shared constant stays as
    // it is for other cases.
    const auto typesWith = [](const QByteArray& declarations) {
        QByteArray declared = types;
        return declared.replace("<Override", declarations + "<Override");
    };
    // The same visible name in two spellings: one character for ä, or an a followed by a combining
    // diaeresis. They count as one part, so the second is refused.
    const QString composed = QString("word/media/b") + QChar(0xE4) + ".png";
    const QString decomposed = QString("word/media/ba") + QChar(0x308) + ".png";
    // The declared type decides what is checked as XML, not the ending .xml: application/xml,
    // text/xml and a type ending in +xml count, and part names and extensions match whatever their
    // case. Percent signs, a step ending in a dot, a trailing space and invisible characters make
    // a name unfit. U+E0041 takes two UTF-16 units, yet shows as one replacement character.
    const std::vector<std::pair<std::vector<std::pair<QString, QByteArray>>, QString>> cases{
        {{{"[Content_Types].xml",
           typesWith(R"(<Override PartName="/word/evil.bin" ContentType="application/xml"/>)")},
          {"word/document.xml", document()},
          {"word/evil.bin", dtd}},
         notice + withDtd("word/evil.bin")},
        {{{"[Content_Types].xml",
           typesWith(
               R"(<Override PartName="/WORD/Evil.BIN" ContentType="application/vnd.x+xml"/>)")},
          {"word/document.xml", document()},
          {"word/evil.bin", dtd}},
         notice + withDtd("word/evil.bin")},
        {{{"[Content_Types].xml",
           typesWith(R"(<Default Extension="dat" ContentType="text/xml"/>)")},
          {"word/document.xml", document()},
          {"customXml/item1.DAT", dtd}},
         notice + withDtd("customXml/item1.DAT")},
        {{{"[Content_Types].xml", types},
          {"word/document.xml", document()},
          {"word/a%2e.xml", "<x/>"}},
         notice + named.arg("word/a%2e.xml")},
        {{{"[Content_Types].xml", types},
          {"word/document.xml", document()},
          {"word/%2E%2E/x.xml", "<x/>"}},
         notice + named.arg("word/%2E%2E/x.xml")},
        {{{"[Content_Types].xml", types},
          {"word/document.xml", document()},
          {"word/media./x.png", "x"}},
         notice + named.arg("word/media./x.png")},
        {{{"[Content_Types].xml", types}, {"word/document.xml", document()}, {"word/x.png ", "x"}},
         notice + named.arg("word/x.png ")},
        {{{"[Content_Types].xml", types},
          {"word/document.xml", document()},
          {QString("word/media/gnp") + QChar(0x202E) + ".exe", "x"}},
         notice + named.arg(QString("word/media/gnp") + QChar::ReplacementCharacter + ".exe")},
        {{{"[Content_Types].xml", types},
          {"word/document.xml", document()},
          {"word/media/bild" + QString::fromUcs4(U"\U000E0041") + ".png", "x"}},
         notice + named.arg(QString("word/media/bild") + QChar::ReplacementCharacter + ".png")},
        {{{"[Content_Types].xml", types},
          {"word/document.xml", document()},
          {composed, "x"},
          {decomposed, "y"}},
         notice + QString("Ihr Teil »%1« steht zweimal darin.").arg(decomposed)},
    };
    for (const auto& [parts, refusal] : cases) {
        ASSERT_TRUE(writePackage(dotx, parts));
        EXPECT_EQ(writeLetter(dotx, docx, {}).message().toStdString(), refusal.toStdString());
        EXPECT_FALSE(QFile::exists(docx));
    }

    // Sizes that the central directory gives wrong: more and fewer than the part holds.
    const std::vector<std::pair<QString, QByteArray>> letter{{"[Content_Types].xml", types},
                                                             {"word/document.xml", document()}};
    for (const char size : {'\x01', '\x7f'}) {
        ASSERT_TRUE(writePackage(dotx, letter));
        // Offset 24 of a directory entry is the lowest byte of the unpacked size. The content
        // types part has 258 bytes, 0x102, so \x01 makes the directory claim 257 and \x7f claim
        // 383.
        changeCentralDirectory(dotx, 24, size);
        const QString refused = writeLetter(dotx, docx, {}).message();
        EXPECT_TRUE(refused.startsWith(notice + "Ihr Teil »[Content_Types].xml« ist beschädigt: "))
            << qPrintable(refused);
    }

    // A package of many parts, none of them holding anything.
    std::vector<std::pair<QString, QByteArray>> empty = letter;
    // With the two real parts this makes 65,537 entries, more than the 16-bit count of a plain ZIP
    // directory can state; cut to 16 bits it would read 1. The added parts are empty, so the size
    // limit does not come into play.
    for (int n = 0; n < 65'535; ++n)
        empty.emplace_back(QString("word/leer/%1").arg(n), QByteArray());
    ASSERT_TRUE(writePackage(dotx, empty));
    EXPECT_EQ(
        writeLetter(dotx, docx, {}).message().toStdString(),
        (notice + "Sie hat mehr als 1.000 Teile; so viele hat keine Briefvorlage.").toStdString());
}

} // namespace
} // namespace fondara

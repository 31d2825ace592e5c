#include "office/letter.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace fondara {
namespace {

const QByteArray types =
    R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml"/></Types>)";

/// A template whose placeholders Word has split into runs of their own, as it does after edits.
QByteArray document()
{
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
    content.placeholders = {{"!datum!", "01.02.2027"},
                            {"!adresse!", "Gemeinde <Marien> & Co\r\nKirchplatz 1"}};
    // Three rows, so that the table's rows move in memory while it grows.
    content.tables = {
        {.number = 2,
         .rows = {{"Baufonds", "100,00 €"}, {"Eigenmittel", "5,00 €"}, {"Zuschuss", "1,00 €"}}}};
    const QString docx = folder.filePath("brief.docx");
    ASSERT_TRUE(writeLetter(dotx, docx, content));

    EXPECT_EQ(letterText(docx), "Datum: 01.02.2027 und 01.02.2027\n"
                                "Gemeinde <Marien> & Co\nKirchplatz 1\n"
                                "Eins\n"
                                "Baufonds\n 100,00 €\nEigenmittel\n 5,00 €\nZuschuss\n 1,00 €");

    // A missing table is a failure, and nothing is written.
    content.tables = {{.number = 3, .rows = {{"x"}}}};
    EXPECT_EQ(writeLetter(dotx, folder.filePath("nie.docx"), content).message(),
              "Die Vorlage hat keine Tabelle 3!");
    EXPECT_FALSE(QFile::exists(folder.filePath("nie.docx")));
    EXPECT_FALSE(writeLetter(folder.filePath("fehlt.dotx"), docx, content));
}

} // namespace
} // namespace fondara

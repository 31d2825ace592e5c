// The office's readers and writers where somebody placed a pipe or a link in the shared folder.

#include "support/office_writers.h"
#include "support/placed_things.h"
#include "support/within_a_second.h"

namespace fondara {
namespace {

// These two parts make up a whole template: the content type marks the main part as a Word
// template, and its body is one paragraph holding the placeholder.
const QByteArray types =
    R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml"/></Types>)";
const QByteArray document =
    R"(<?xml version="1.0" encoding="UTF-8"?><w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body><w:p><w:r><w:t>!datum!</w:t></w:r></w:p></w:body></w:document>)";

// Fills the one placeholder and hands the Outcome on, so that one test can ask it for success and
// the other for its message.
Outcome letterFrom(const QString& dotx, const QString& docx)
{
    LetterContent content;
    content.placeholders = {{"!datum!", "01.02.2027"}};
    return writeLetter(dotx, docx, content);
}

TEST(PlacedFiles, AWriterReplacesWhatIsPlacedAtItsNameOrBesideItAndWritesNothingThroughIt)
{
    const QTemporaryDir folder;
    const QString dotx = folder.filePath("vorlage.dotx");
    ASSERT_TRUE(
        writePackage(dotx, {{"[Content_Types].xml", types}, {"word/document.xml", document}}));
    // The writers of each kind, and a letter written from a template.
    std::vector<OfficeWriter> writers = officeWriters();
    // The letter joins the other writers as a function of the target file alone; the template's
    // path is copied into it.
    writers.push_back(
        {"KF_7_20270201_101500.docx", [=](const QString& file) { return letterFrom(dotx, file); }});
    const Elsewhere elsewhere;
    for (const auto& writer : writers) {
        // At the file's name, and at the name that a letter's temporary file once had.
        for (const char* besides : {"", ".part"}) {
            for (const PlacedThing& placed : placedThingsToWriteOver(elsewhere)) {
                SCOPED_TRACE(std::string(writer.name) + besides + ": " + placed.what);
                const QString file = folder.filePath(writer.name);
                // The rounds share one folder, and the round before has left its written file at
                // this name. Both names are cleared so that the thing to be placed finds its spot
                // free.
                removePlaced(file);
                removePlaced(file + ".part");
                placed.place(file + besides);
                // An empty optional is not equal to true, so a writer that gives no answer in time
                // fails the check just like one that reports a failed save.
                const std::optional<bool> saved =
                    within<bool>([save = writer.save, file] { return bool(save(file)); });
                EXPECT_EQ(saved, true);
                EXPECT_TRUE(isRegularFile(file));
                EXPECT_EQ(isRegularFile(file + ".part"), false);
                EXPECT_TRUE(elsewhere.isUnchanged());
            }
        }
    }
}

TEST(PlacedFiles, ALayoutOrATemplateThatIsNoFileOfItsOwnIsRefusedAtOnce)
{
    const QTemporaryDir folder;
    const Elsewhere elsewhere;
    for (const PlacedThing& placed : placedThings(elsewhere)) {
        SCOPED_TRACE(placed.what);
        const QString frx = folder.filePath("Projekte.FRX");
        const QString dotx = folder.filePath("vorlage.dotx");
        const QString docx = folder.filePath("brief.docx");
        // Both inputs are replaced by the same thing, while nothing is placed at the letter's own
        // name. A letter found there afterwards would mean that writing began before the template
        // was refused.
        for (const QString& file : {frx, dotx})
            removePlaced(file), placed.place(file);

        EXPECT_EQ(within<QString>([=] { return report::readLayout(frx).message(); }),
                  "Das Berichtslayout " + notAFileNotice(frx));
        EXPECT_EQ(within<QString>([=] { return letterFrom(dotx, docx).message(); }),
                  "Die Vorlagendatei kann nicht gelesen werden!\n" + notAFileNotice(dotx));
        EXPECT_FALSE(QFileInfo::exists(docx));
        EXPECT_TRUE(elsewhere.isUnchanged());
    }
}

} // namespace
} // namespace fondara

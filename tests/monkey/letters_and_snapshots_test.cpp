// Letter templates and snapshot files from the shared folder, damaged at random, through the real
// letter writer, an evaluation that reads a past period and the repairs of snapshots. Each case
// ends in a clear refusal or in a good result, never in a fault. FONDARA_SEED sets their course and
// FONDARA_CASES their number; FONDARA_TRACE prints each case before it runs, for a crash that
// leaves no time to report.

#include "costs/logic/statement_template.h"
#include "evaluations/logic/evaluation.h"
#include "evaluations/logic/snapshot_files.h"
#include "evaluations/logic/snapshots.h"
#include "evaluations/tables/definitions.h"
#include "evaluations/tables/result_table.h"
#include "example/dice.h"
#include "example/example.h"
#include "office/letter.h"
#include "office/letter_package.h"
#include "support/data_test.h"
#include "support/hostile_texts.h"
#include "support/snapshot_file.h"
#include "support/unpacked.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <iostream>

namespace fondara {
namespace {

// A variable that is set but holds no number counts as 0, since qEnvironmentVariableIntValue()
// returns 0 for it. FONDARA_CASES=abc thus runs no case, and the counts at the end of a test then
// fail.
int setting(const char* name, int otherwise)
{
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariableIntValue(name) : otherwise;
}

/// Each test has a course of its own.
quint64 seedOfTest()
{
    // Needs a running test, since current_test_info() is null outside of one. The fixtures call
    // this while their fields are initialised, which GoogleTest does within the test.
    const QByteArray name = testing::UnitTest::GetInstance()->current_test_info()->name();
    // The checksum has 16 bits and fills the room that the shift leaves, so seed and name do not
    // mix: seed 1 gives 65536 plus the checksum, seed 2 gives 131072 plus it.
    return quint64(setting("FONDARA_SEED", 1)) << 16 | qChecksum(name);
}

void trace(const QString& what)
{
    if (qEnvironmentVariableIsSet("FONDARA_TRACE"))
        std::cerr << what.toStdString() << std::endl;
}

bool isWellFormed(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    // atEnd() also turns true at the first error, so broken XML ends the loop too, and hasError()
    // tells the two ends apart. Empty data is an error as well, a document that ends too early.
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

using Parts = std::vector<std::pair<QString, QByteArray>>;

/// The parts of a package, unpacked by a program of its own.
std::optional<Parts> unpacked(const QString& package, const QString& folder)
{
    if (!unpackArchive(CMAKE_PROGRAM, package, folder))
        return std::nullopt;
    Parts parts;
    // Hidden files count too: a package keeps its relations in _rels/.rels, whose leading dot
    // hides the file on Unix. Without the flag the rebuilt package would lack that part.
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        // The path relative to the folder is the part's name in the package, such as
        // word/document.xml, by which damage() and expectReadable() look for it.
        parts.emplace_back(QDir(folder).relativeFilePath(file.fileName()), file.readAll());
    }
    return parts;
}

class Texts
{
public:
    // Borrows the fixture's dice, so that texts and damages come from one course. The dice must
    // outlive this object.
    explicit Texts(example::Dice& dice) : m_dice(dice) {}

    /// What a clerk may type or paste: hostile texts, placeholders, and characters of every kind.
    QString any()
    {
        switch (m_dice.between(0, 3)) {
        case 0:
            return m_dice.pick(hostileTexts()).text;
        case 1:
            return "Bitte " + m_dice.pick(m_placeholders) + " anrufen";
        case 2:
            return soup(m_dice.between(0, 40));
        default:
            return soup(m_dice.between(0, 5)) + m_dice.pick(hostileTexts()).text.left(60)
                   + soup(m_dice.between(0, 5));
        }
    }
    void setPlaceholders(const QStringList& placeholders) { m_placeholders = placeholders; }

private:
    // About half of the characters are printable ASCII. The rest come from the odd ones, among
    // them control characters, halves of surrogate pairs, noncharacters and marks that XML has to
    // escape.
    QString soup(int length)
    {
        static const std::vector<char32_t> odd{
            0x0,     0x1,      0x7,    0x9,    0xA,    0xB,    0xC,    0xD,    0x1F,
            0x7F,    0x85,     0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0xFFFE, 0xFFFF, 0xFFFD,
            0x1F514, 0x10FFFF, '!',    '<',    '&',    '"',    '\''};
        QString text;
        for (int n = 0; n < length; ++n) {
            const char32_t character =
                m_dice.percent(50) ? char32_t(m_dice.between(0x20, 0x7E)) : m_dice.pick(odd);
            // Beyond 0xFFFF a character takes two units of UTF-16: 0x1F514 becomes D83D DD14. A
            // plain cast to char16_t would cut it to F514.
            if (character > 0xFFFF)
                text += QString::fromUcs4(&character, 1);
            else
                text += QChar(char16_t(character)); // a lone surrogate too
        }
        return text;
    }

    example::Dice& m_dice;
    // One entry from the start, so that any() has a placeholder to pick before setPlaceholders()
    // is called.
    QStringList m_placeholders{"!datum!"};
};

/// What a text of a value becomes in the letter, as letterText() reads it back.
QString asWritten(const QString& value)
{
    QString expected = value;
    // The pair \r\n goes first, or it would end as two line breaks: "a\r\nb\rc" becomes "a\nb\nc".
    expected.replace("\r\n", "\n").replace('\r', '\n').replace('\v', '\n');
    for (qsizetype at = 0; at < expected.size(); ++at) {
        const char16_t unit = expected[at].unicode();
        // Only a high half directly before a low one makes a character. soup() can put two such
        // halves side by side by chance, so the pair has to be told from lone halves.
        const bool isPair = QChar::isHighSurrogate(unit) && at + 1 < expected.size()
                            && expected[at + 1].isLowSurrogate();
        // Steps over the low half, which the next round would otherwise take for a lone one. DBFF
        // DC00 stays as it is, while DBFF before an x becomes FFFD.
        if (isPair)
            ++at;
        else if ((unit < 0x20 && unit != '\t' && unit != '\n' && unit != '\f')
                 || QChar::isSurrogate(unit) || unit == 0xFFFE || unit == 0xFFFF)
            expected[at] = QChar::ReplacementCharacter;
    }
    return expected;
}

// Writes the shipped template once for each test, unpacks it and collects the placeholders found
// in its text. The test damages copies of these parts, packs them again and gives them to the
// letter writer.
class LetterMonkeyTest : public testing::Test
{
protected:
    // ASSERT_ macros cannot stand in a constructor, as they return. A failure here leaves the
    // parts empty, and the test checks that before it rolls any dice.
    LetterMonkeyTest()
    {
        EXPECT_TRUE(writeStatementTemplate(shipped));
        shippedParts = unpacked(shipped, folder.filePath("shipped")).value_or(Parts());
        // At least one letter or digit between the marks, so a match has three characters or more.
        // The cut in damage() counts on that.
        const QRegularExpression placeholder("![A-Za-z0-9]+!");
        for (const QRegularExpressionMatch& match : placeholder.globalMatch(letterText(shipped)))
            placeholders << match.captured();
        // A placeholder may stand in the text several times. Once in the list is enough, as
        // content() gives one value for each key.
        placeholders.removeDuplicates();
        texts.setPlaceholders(placeholders);
    }

    /// One damage of the template's parts, described.
    QString damage(Parts& parts)
    {
        // Both names refer into the vector, so they are void once a case erases or appends a part.
        // The parts must not be empty, or the range would end at -1.
        auto& [name, data] = parts[size_t(dice.between(0, int(parts.size()) - 1))];
        // May equal the size: then a cut takes nothing away and junk goes to the very end.
        const qsizetype at = dice.between(0, int(data.size()));
        switch (dice.between(0, 9)) {
        case 0:
            data.truncate(at);
            return QString("%1 cut at %2").arg(name).arg(at);
        case 1: {
            QByteArray junk;
            for (int n = dice.between(1, 8); n > 0; --n)
                junk += char(dice.between(0, 255));
            data.insert(at, junk);
            return QString("%1 with %2 bytes at %3").arg(name).arg(junk.size()).arg(at);
        }
        case 2: {
            // The nesting goes into the document, whichever part was drawn above. An earlier
            // damage may have removed it.
            Parts::iterator document =
                std::ranges::find(parts, "word/document.xml", &Parts::value_type::first);
            if (document == parts.end())
                return "no document to nest";
            const int depth = dice.oneOf({1, 50, 190, 199, 200, 201, 1'000, 100'000});
            const QByteArray element = dice.oneOf<QByteArray>({"w:p", "w:r", "w:tbl", "w:x"});
            // Opening and closing tags balance, so this tries the depth and not the syntax. A
            // depth of 1 with w:x gives <w:body><w:x><w:t>!datum!</w:t></w:x>. If an earlier
            // damage took <w:body> away, nothing changes.
            document->second.replace("<w:body>", "<w:body>" + ("<" + element + ">").repeated(depth)
                                                     + "<w:t>!datum!" + "</w:t>"
                                                     + ("</" + element + ">").repeated(depth));
            return QString("the body nested %1 deep in %2").arg(depth).arg(element);
        }
        case 3: {
            // A copy, since erasing moves the later parts forward and the reference would then
            // name another part or none.
            const QString gone = name;
            parts.erase(std::ranges::find(parts, gone, &Parts::value_type::first));
            return gone + " removed";
        }
        case 4: {
            // Only one side of a pair of tags is touched, which leaves its partner over. A part
            // without the tag stays as it is.
            const QByteArray tag = dice.oneOf<QByteArray>(
                {"<w:body>", "</w:body>", "<w:tbl>", "<w:tr>", "</w:tr>", "<w:t>", "<w:tc>"});
            data.replace(tag, dice.oneOf<QByteArray>({"", "<w:x>", "<w:t>"}));
            return QString("%1 without %2").arg(name, tag);
        }
        case 5: {
            // Word splits a placeholder over runs after an edit.
            const QString key = dice.pick(placeholders);
            // Both halves keep at least one character: "!datum!" cut at 3 leaves "!da" in the
            // first run and "tum!" in a bold one.
            const qsizetype cut = dice.between(1, int(key.size()) - 1);
            const QByteArray split = key.left(cut).toUtf8()
                                     + "</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>"
                                     + key.mid(cut).toUtf8();
            data.replace(key.toUtf8(), split);
            return QString("%1 split in %2").arg(key, name);
        }
        case 6:
            // Each entity holds ten of the one before: a has 10 characters, b 100, c 1,000 and d
            // 10,000. The declarations go in only where the part has exactly this XML head;
            // elsewhere &d; stays undeclared, which is a damage of its own.
            data.replace(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)",
                         R"(<?xml version="1.0"?><!DOCTYPE d [<!ENTITY a "aaaaaaaaaa">)"
                         R"(<!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">)"
                         R"(<!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">)"
                         R"(<!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;">]>)");
            data.replace("!datum!", "&d;");
            return name + " with entities";
        case 7: {
            // The second entry has the same data and differs only in the case of its name, as in
            // WORD/DOCUMENT.XML beside word/document.xml.
            std::pair twice(name.toUpper(), data); // before the parts move in memory
            parts.push_back(std::move(twice));
            return parts.front().first + " twice";
        }
        case 8:
            // This strikes each exclamation mark of the part, not only those of placeholders. The
            // three references name characters that XML 1.0 forbids even in this form.
            data.replace("!", dice.oneOf<QByteArray>({"!!", "&#xFFFF;", "&#1;", "&#xD800;"}));
            return name + " with its marks doubled or replaced";
        default: {
            QByteArray garbage;
            // May roll 0, which leaves an empty part under its name.
            for (int n = dice.between(0, 200); n > 0; --n)
                garbage += char(dice.between(0, 255));
            data = garbage;
            return name + " of random bytes";
        }
        }
    }

    /// The written file as a whole, damaged.
    QString damageFile(const QString& file)
    {
        // Works on the packed bytes, so it can also hit the archive's own structure, which
        // damage() does not reach.
        QFile package(file);
        if (!package.open(QIODevice::ReadWrite))
            return "unopened";
        QByteArray bytes = package.readAll();
        const qsizetype at = dice.between(0, int(bytes.size()));
        QString what;
        if (dice.percent(50)) {
            bytes.truncate(at);
            what = QString("file cut at %1").arg(at);
        } else {
            // The check for an empty file keeps the range from ending at -1. A new byte may equal
            // the old one, so a file can come through unchanged.
            for (int n = dice.between(1, 16); n > 0 && !bytes.isEmpty(); --n)
                bytes[dice.between(0, int(bytes.size()) - 1)] = char(dice.between(0, 255));
            what = "file with flipped bytes";
        }
        package.resize(0);
        package.write(bytes);
        return what;
    }

    LetterContent content()
    {
        LetterContent letter;
        // A fifth of the keys come in capitals, such as !DATUM! for !datum!. The test expects
        // their values in the letter all the same, so the writer has to match keys without regard
        // to case.
        for (const QString& key : placeholders)
            letter.placeholders[dice.percent(20) ? key.toUpper() : key] = texts.any();
        for (int number = dice.between(0, 3); number > 0; --number) {
            // The number may be one that the template has no table for, which is how even an
            // intact template comes to be refused. The same number may also come twice in one
            // letter.
            LetterTable table{.number = dice.between(0, 7)};
            for (int row = dice.between(0, 4); row > 0; --row)
                table.rows.push_back({texts.any(), texts.any()});
            letter.tables.push_back(table);
        }
        return letter;
    }

    /// A written letter: a package whose every XML part is well-formed, with a document.
    void expectReadable(const QString& docx, const QString& what)
    {
        const std::optional<Parts> parts = unpacked(docx, folder.filePath("written"));
        // Ends only this method; the test goes on with its next case.
        ASSERT_TRUE(parts) << qPrintable(what);
        bool hasDocument = false;
        for (const auto& [name, data] : *parts) {
            hasDocument = hasDocument || name == "word/document.xml";
            // The relations are XML too, though their names end in .rels.
            if (name.endsWith(".xml") || name.endsWith(".rels")) {
                EXPECT_TRUE(isWellFormed(data)) << qPrintable(name + " of " + what);
            }
        }
        EXPECT_TRUE(hasDocument) << qPrintable(what);
    }

    // The order of the fields matters: texts borrows dice, and shipped is a path within folder. A
    // further roll anywhere shifts all that follow, so a seed then leads to other cases.
    example::Dice dice{seedOfTest()};
    Texts texts{dice};
    QTemporaryDir folder;
    const QString shipped = folder.filePath("kf.dotx");
    Parts shippedParts;
    QStringList placeholders;
};

TEST_F(LetterMonkeyTest, EveryTemplateAndTextGivesALetterThatOpensOrANotice)
{
    // Without parts or placeholders the cases below would have nothing to damage or to fill.
    ASSERT_FALSE(shippedParts.empty());
    ASSERT_GE(placeholders.size(), 20) << qPrintable(placeholders.join(' '));
    const QString dotx = folder.filePath("vorlage.dotx");
    const QString docx = folder.filePath("brief.docx");
    // The beginnings of the allowed messages, as the last two go on with details of the table. Any
    // other message fails the case, so a new refusal of the writer needs its entry here.
    const QStringList refusals{"Die Vorlagendatei kann nicht gelesen werden!",
                               "Die Vorlage hat keinen Textkörper!",
                               "Die Vorlage hat keine Tabelle", "Die Tabelle "};
    int written = 0;
    int refused = 0;
    for (int number = 1, cases = setting("FONDARA_CASES", 300); number <= cases; ++number) {
        // A fresh copy for each case, so that damages do not add up from case to case.
        Parts parts = shippedParts;
        QStringList damages;
        const bool isIntact = dice.percent(30);
        if (!isIntact) {
            // Stops once the last part has been removed, since damage() needs one to draw from.
            for (int n = dice.between(1, 3); n > 0 && !parts.empty(); --n)
                damages << damage(parts);
        }
        ASSERT_TRUE(writePackage(dotx, parts));
        // Comes after the packing, since it works on the file and not on the parts.
        if (!isIntact && dice.percent(15))
            damages << damageFile(dotx);
        const LetterContent letter = content();
        const QString what = QString("case %1: %2")
                                 .arg(number)
                                 .arg(damages.isEmpty() ? "intact" : damages.join(", "));
        // Stands before the call, so that the last line printed names the case that crashed.
        trace(what);

        Outcome outcome;
        try {
            outcome = writeLetter(dotx, docx, letter);
        } catch (const std::exception& fault) {
            FAIL() << qPrintable(what) << ": " << fault.what();
        }
        if (!outcome) {
            ++refused;
            EXPECT_TRUE(std::ranges::any_of(refusals, [&](const QString& refusal) {
                return outcome.message().startsWith(refusal);
            })) << qPrintable(what + ": " + outcome.message());
            // A refusal leaves neither a letter nor its unfinished .part file behind. The check
            // relies on the removal at the end of the loop, or the letter of an earlier case would
            // still lie there.
            EXPECT_FALSE(QFile::exists(docx)) << qPrintable(what);
            EXPECT_FALSE(QFile::exists(docx + ".part")) << qPrintable(what);
            // The shipped template refuses only a table that it lacks.
            if (isIntact) {
                EXPECT_TRUE(outcome.message().contains("Tabelle")) << qPrintable(what);
            }
            continue;
        }
        ++written;
        expectReadable(docx, what);
        if (isIntact) {
            // Every value stands in the letter as it was given, a placeholder in it unfilled.
            const QString text = letterText(docx);
            // Compares without the blanks at both ends, so their loss would not show. A value of
            // blanks alone becomes empty and matches any text.
            for (const QString& value : letter.placeholders)
                EXPECT_TRUE(text.contains(asWritten(value.trimmed())))
                    << qPrintable(what + ": " + value);
        }
        QFile::remove(docx);
    }
    // The course reaches both ends.
    EXPECT_GT(written, 0);
    // One case raises only one of the two counts, so FONDARA_CASES=1 cannot pass here.
    EXPECT_GT(refused, 0);
}

/// The example data with the snapshot of a day whose period has ended, and a cross table over it.
class SnapshotMonkeyTest : public DataTest
{
protected:
    // Saves the snapshots of the day, keeps the bytes of number 1 as the source of each case, and
    // stores the definition that run() evaluates. Its period ends on the day itself.
    SnapshotMonkeyTest() : workspace(selection)
    {
        example::fill(*store, example::Size::Demo);
        workspace.attach(Place::Data, Store::open(store->location(), Place::Data));
        workspace.attach(Place::Local, Store::create(newLocation(), Place::Local));
        EXPECT_TRUE(saveAuswerteDats(*store, archive.path(), day));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        intact = file.readAll();
        definition = store->transaction([&] {
            return store->insert(db::sysabfragen,
                                 {{db::sysabfragen.abfr_id, Auswertungstyp::Kreuztabelle},
                                  {db::sysabfragen.titel, QString("Monkey")},
                                  {db::sysabfragen.jahr1, 2024},
                                  {db::sysabfragen.jahr2, 2026},
                                  {db::sysabfragen.azrvon, QDate(1990, 1, 1)},
                                  {db::sysabfragen.azrbis, day},
                                  {db::sysabfragen.kriterium, Kriterium::Haushaltsjahr},
                                  {db::sysabfragen.bezug, Kriterium::StatusBaumassnahme}});
        });
    }

    // Evaluates as if on the day after the snapshot, so that the period is over and the amounts
    // come from the file.
    Result<> run()
    {
        EvaluationRun evaluation{*store,
                                 workspace,
                                 selection,
                                 *store->find(db::sysabfragen, definition),
                                 archive.path() + "/",
                                 day.addDays(1)};
        Result<> result = runEvaluation(evaluation);
        // Copied on refusal too, since the test checks the flag in both outcomes.
        readSnapshot = evaluation.readSnapshot;
        return result;
    }

    /// The amounts of the result, row by row.
    QStringList result()
    {
        // The amounts are written as their scaled whole numbers, so a comparison is exact. It also
        // depends on the order of the rows.
        QStringList rows;
        for (const Row& row : workspace.store(Place::Local).rows(db::abfrage)) {
            QStringList amounts{row[db::abfrage.grptxt1]};
            for (const Money amount : amountsOf(row))
                amounts << QString::number(amount.scaled());
            rows << amounts.join(' ');
        }
        return rows;
    }

    // The layout of number 1, to match the file that path names.
    QString anyColumn() { return dice.pick(snapshot::layoutOf(1).columns).name; }

    /// One damage of the file by a statement, described; `harmless` when the file can be read
    /// as before.
    QString damageBySql(QStringList& statements, bool& harmless)
    {
        const QString column = anyColumn();
        // SQL literals that go into the statements as they stand: wrong types, the limits of 32
        // and 64 bits, a number just beyond 32 bits, and a date that does not exist.
        const QString value = dice.oneOf<QString>(
            {"NULL", "''", "'X'", "'n'", "'NN'", "char(0)", "X'00FF'", "-1", "19", "64",
             "2147483647", "-2147483648", "9223372036854775807", "-9223372036854775808",
             "3000000000", "1.5e300", "'2026-13-45'", "'abc'"});
        switch (dice.between(0, 11)) {
        case 0:
            statements
                << QString("UPDATE layout SET places = %1 WHERE name = '%2'").arg(value, column);
            break;
        case 1:
            statements
                << QString("UPDATE layout SET kind = %1 WHERE name = '%2'").arg(value, column);
            break;
        case 2:
            // A harmless damage is a strict promise: the test then demands the same result as from
            // the intact file. The others may be refused or read, with whatever amounts they give.
            harmless = true;
            statements << QString("UPDATE layout SET width = %1 WHERE name = '%2'")
                              .arg(dice.oneOf<QString>({"-1", "0", "100000", "NULL"}), column);
            break;
        case 3:
            statements
                << QString("UPDATE layout SET name = %1 WHERE name = '%2'").arg(value, column);
            break;
        case 4:
            statements << QString("DELETE FROM layout WHERE name = '%1'").arg(column);
            break;
        case 5:
            harmless = true;
            statements
                << QString("INSERT INTO layout SELECT * FROM layout WHERE name = '%1'").arg(column);
            break;
        case 6:
            harmless = true;
            statements
                << QString("UPDATE layout SET name = upper(name) WHERE name = '%1'").arg(column);
            break;
        case 7:
            // The divisor sets how many rows are hit: 1 changes all of them, 5 only each fifth.
            statements << QString("UPDATE AWT1 SET \"%1\" = %2 WHERE rowid % %3 = 0")
                              .arg(column, value)
                              .arg(dice.between(1, 5));
            break;
        case 8:
            statements << dice.oneOf<QString>(
                {"DELETE FROM AWT1", "DROP TABLE AWT1", "DROP TABLE layout",
                 "ALTER TABLE AWT1 RENAME COLUMN \"" + column + "\" TO anders",
                 "ALTER TABLE AWT1 DROP COLUMN \"" + column + "\""});
            break;
        case 9: {
            const QString table = dice.oneOf<QString>({"AWT1", "layout"});
            // The table goes first, as a view cannot take a name that is in use. The view counts
            // up without end, so a reader that fetched all its rows would hang instead of failing.
            statements << "DROP TABLE " + table
                       << "CREATE VIEW " + table
                              + " AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
                                "FROM n) SELECT x AS lfdnr, x AS name, 'N' AS kind, 0 AS width, "
                                "x AS places, x AS position FROM n";
            break;
        }
        case 10:
            // Refused by its name: a file holds only what the program writes.
            statements << "CREATE TABLE anderes (x)";
            break;
        default:
            // Reaches below zero and may repeat the position of another column. The result must
            // not change, so the reader may not rely on these numbers.
            statements << QString("UPDATE layout SET position = %1 WHERE name = '%2'")
                              .arg(dice.between(-3, 60))
                              .arg(column);
            harmless = true;
            break;
        }
        return statements.join("; ");
    }

    /// One damage of the file's bytes, described.
    QString damageBytes(QByteArray& bytes)
    {
        const qsizetype at = dice.between(0, int(bytes.size()));
        switch (dice.between(0, 4)) {
        case 0:
            bytes.truncate(at);
            return QString("cut at %1").arg(at);
        case 1:
            for (int n = dice.between(1, 64); n > 0; --n)
                bytes[dice.between(0, int(bytes.size()) - 1)] = char(dice.between(0, 255));
            return "bytes flipped";
        case 2: {
            // Rounds down to the start of a page of 4096 bytes: 5000 gives 4096, and bytes 4096 to
            // 8191 become zero. The minimum below keeps a short last page from making the file
            // longer.
            const qsizetype page = (at / 4096) * 4096;
            bytes.replace(page, std::min<qsizetype>(4096, bytes.size() - page),
                          QByteArray(std::min<qsizetype>(4096, bytes.size() - page), '\0'));
            return QString("page at %1 zeroed").arg(page);
        }
        case 3:
            bytes.clear();
            return "empty";
        default:
            // The zero byte is appended by itself, because the constructor stops at the first one
            // in a literal. With it, the 16 bytes are the head of a real SQLite file.
            bytes = QByteArray("SQLite format 3").append('\0').append(QByteArray(500, 'x'));
            return "a head without a database";
        }
    }

    const QDate day{2026, 6, 14};
    Workspace workspace;
    QTemporaryDir archive;
    // Built from archive and day, so both must be declared before it.
    const QString path = snapshotFile(archive.path(), day, 1);
    QByteArray intact;
    int definition = 0;
    bool readSnapshot = false;
    example::Dice dice{seedOfTest()};
};
ON_SQLITE(SnapshotMonkeyTest);

TEST_P(SnapshotMonkeyTest, EveryDamagedSnapshotIsReadOrRefusedWithItsName)
{
    // The intact file comes first: it must be read and give rows, or the comparisons with good
    // would prove nothing.
    ASSERT_TRUE(run());
    ASSERT_TRUE(readSnapshot);
    const QStringList good = result();
    ASSERT_FALSE(good.isEmpty());
    const QString refusal = "Die Auswertedaten " + QDir::toNativeSeparators(path)
                            + " sind beschädigt und werden nicht gelesen.\n";
    int refused = 0;
    // A third of the cases, so 100 by default. A FONDARA_CASES below 3 gives none, and the count
    // at the end fails.
    for (int number = 1, cases = setting("FONDARA_CASES", 300) / 3; number <= cases; ++number) {
        QByteArray bytes = intact;
        QStringList statements;
        bool harmless = false;
        QString what;
        if (dice.percent(70)) {
            what = damageBySql(statements, harmless);
        } else {
            what = damageBytes(bytes);
        }
        what = QString("case %1: %2").arg(number).arg(what);
        trace(what);
        QFile file(path);
        // Starts from the intact bytes each time, which also undoes what the repairs made of the
        // file in the case before.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        if (!statements.isEmpty()) {
            // Lives only in this block, so it is gone before the evaluation opens the same file. A
            // statement that fails ends the test, as the damage would not be the one described.
            snapshot::SnapshotFile damaged(path);
            for (const QString& statement : statements)
                ASSERT_TRUE(damaged.run(statement)) << qPrintable(what);
        }

        Result<> outcome;
        try {
            outcome = run();
        } catch (const std::exception& fault) {
            FAIL() << qPrintable(what) << ": " << fault.what();
        }
        if (!outcome) {
            ++refused;
            EXPECT_FALSE(harmless) << qPrintable(what + ": " + outcome.message());
            // A snapshot that is read but holds no rows of the period has an empty result.
            if (outcome.message() == nullResult) {
                EXPECT_TRUE(readSnapshot) << qPrintable(what);
                // Leaves out the repairs below as well.
                continue;
            }
            EXPECT_FALSE(readSnapshot) << qPrintable(what);
            EXPECT_TRUE(outcome.message().startsWith(refusal))
                << qPrintable(what + ": " + outcome.message());
            // A reason must follow the fixed part of the message.
            EXPECT_GT(outcome.message().size(), refusal.size()) << qPrintable(what);
        } else {
            // Success alone is not enough: the amounts must come from the file and not quietly
            // from the present data.
            EXPECT_TRUE(readSnapshot) << qPrintable(what);
            if (harmless) {
                EXPECT_EQ(result(), good) << qPrintable(what);
            }
        }
        // The repairs of older files walk the same folder: a damaged file is rebuilt, filled or
        // left alone, and the others of the day are filled. They walk years of days, so now and
        // then.
        if (!dice.percent(30))
            continue;
        try {
            // The two numbers are upper bounds: korrarchv3() may report at most one file,
            // korrarchv4() at most as many as there are snapshot numbers.
            EXPECT_LE(korrarchv3(archive.path(), day), 1) << qPrintable(what);
            EXPECT_LE(korrarchv4(*store, archive.path(), day), int(snapshotNumbers().size()))
                << qPrintable(what);
        } catch (const std::exception& fault) {
            FAIL() << qPrintable(what) << ": " << fault.what();
        }
    }
    EXPECT_GT(refused, 0);
}

} // namespace
} // namespace fondara

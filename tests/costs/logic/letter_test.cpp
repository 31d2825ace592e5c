/*
 * Produces the letter and the printout of a statement and reads the finished documents back as
 * text. The fixture stores a draft with its head figures. The letter is filled from a template in
 * the reports folder, while the printout goes through the workspace of an App, a print cursor and
 * a layout rendered to PDF. Both take the head amounts from the stored statement, so the tests can
 * balance it by changing kf.ta and leave the positions alone.
 */
#include "costs/logic/statement_letter.h"
#include "costs/logic/statement_print.h"
#include "costs/logic/statement_template.h"
#include "costs/logic/statement_test.h"
#include "evaluations/logic/data_methods.h"
#include "shell/tables/clerks.h"

#include "office/report/layout_file.h"
#include "office/report/output.h"
#include "support/pdf_text.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace fondara {
namespace {

using namespace db;

/// A statement of a deficit of 2,000, covered by 1,500 from the Denkmalfonds and 500 of own funds
/// in a later year, with the two standard recipients.
class StatementLetterTest : public StatementTest
{
protected:
    // Uses EXPECT_TRUE because googletest's fatal assertions cannot stand in a constructor. The
    // head figures are stored after the entries, since they are computed from the finished
    // positions.
    StatementLetterTest()
    {
        store->update(sachbear, 1, {{sachbear.cvorname, "Anna"}, {sachbear.bezeich_sb, "Kruse"}});
        store->update(objekte, sample.objnr,
                      {{objekte.az, "AZ 12/7"}, {objekte.wopla, "Neustadt"}});
        work = draft();
        EXPECT_TRUE(setActualExpenses(*store, work, sample.sectionId, 12'000_eur));
        EXPECT_TRUE(enterAmount(added(work, sample.denkmal), 1'500_eur));
        // Entered as an amount, not as income, so TE stays at 10,000 and the deficit of 2,000
        // still shows in full.
        EXPECT_TRUE(enterAmount(added(work, sample.eigenmittel, 2027), 500_eur));
        store->update(
            kf, work.kfId,
            {{kf.sb_id, 1}, {kf.info, "Sehr geehrte Damen und Herren,"}, {kf.dekanat, true}});
        storeHeadFigures(*store, work.kfId, figures(work));
        // With true the standard recipients come marked, though no list has been saved for this
        // statement.
        distribution = distributionList(*store, work.kfId, true);
    }

    StatementWork work;
    std::vector<Row> distribution;
    QTemporaryDir folder;
};
ON_SQLITE(StatementLetterTest);

TEST_P(StatementLetterTest, EveryPlaceholderIsReplacedAndTheTablesAreFilled)
{
    const QString reports = folder.filePath("Berichte");
    const QString local = folder.filePath("Lokal");
    const LetterInput input{work.kfId, work.sections, work.positions, distribution};
    // The template is not there yet, which has to come back as a failed result with a message for
    // the clerk.
    EXPECT_EQ(writeStatementLetter(*store, input, reports, local).message(),
              "Die Vorlagendatei ist nicht vorhanden!!");

    QDir().mkpath(reports + "/WordVorlagen");
    ASSERT_TRUE(writeStatementTemplate(reports + "/WordVorlagen/kf.dotx"));
    // Writing a letter must not change what is stored, so this snapshot is compared afterwards.
    const std::vector<Row> before = everything();
    const Result<QString> letter = writeStatementLetter(*store, input, reports, local);
    ASSERT_TRUE(letter) << qPrintable(letter.message());
    EXPECT_TRUE(letter->startsWith(local + "/WordDocumente/KF_"));
    EXPECT_TRUE(everything() == before);

    const QString text = letterText(*letter);
    // A placeholder has the form !Name!, so a match means that the template asks for something the
    // letter did not fill.
    EXPECT_FALSE(text.contains(QRegularExpression("![A-Za-z0-9]+!"))) << qPrintable(text);
    // Amounts are padded on the left to 16 characters: six blanks before 2.000,00 €, eight before
    // 500,00 €. Gemeinde comes before Landeskirche, although the Denkmalfonds was entered first.
    for (const char* expected :
         {"über das evangelische Dekanat Altstadt", "Aktenzeichen: AZ 12/7", "Neustadt",
          "Maßnahme: Turm", "Sehr geehrte Damen und Herren,", "Mehrausgaben\n      2.000,00 €",
          "Fehlbetrag:\n      2.000,00 €",
          "Deckung des Fehlbetrages:", "Gemeinde\n        500,00 €\nLandeskirche\n      1.500,00 €",
          "Anna Kruse", "ZDA", "Verteiler: ", "Kirchengemeinde zur Kenntnis\nDekanat zur Kenntnis"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << qPrintable(text);
}

TEST_P(StatementLetterTest, ABalancedStatementSaysSoOnceWithEveryAmountUnderItsLabel)
{
    const QString reports = folder.filePath("Berichte");
    QDir().mkpath(reports + "/WordVorlagen");
    ASSERT_TRUE(writeStatementTemplate(reports + "/WordVorlagen/kf.dotx"));
    const Row head = *store->find(kf, work.kfId);
    // Balanced means that TA - FI equals TE - EN, here TA = 10,000 + 10,000 - 10,000 = 10,000. The
    // positions passed in still hold the amounts for the deficit, so the letter has to go by the
    // stored head.
    store->update(kf, work.kfId, {{kf.ta, head[kf.fi] + head[kf.te] - head[kf.en]}});
    const auto letterOf = [&](const std::vector<Row>& copies) {
        const LetterInput input{work.kfId, work.sections, work.positions, copies};
        const Result<QString> letter =
            writeStatementLetter(*store, input, reports, folder.filePath("Lokal"));
        EXPECT_TRUE(letter) << qPrintable(letter.message());
        // After a failure the empty text makes the checks below fail without reading a result that
        // is not there.
        return letter ? letterText(*letter) : QString();
    };
    const QString sentence = "Die Massnahme schließt in Einnahmen und Ausgaben ausgeglichen ab.";

    // Without a recipient of a copy.
    const QString text = letterOf({});
    EXPECT_EQ(text.count(sentence), 1) << qPrintable(text);
    const QStringList lines = text.split('\n');
    // Matches a line that holds an amount and nothing else. The line above has to be its label, so
    // an amount that had slipped down would show.
    const QRegularExpression amount("^ *[0-9.]+,[0-9]{2} €$");
    for (qsizetype at = 0; at < lines.size(); ++at) {
        if (amount.match(lines[at]).hasMatch()) {
            EXPECT_GT(at, 0);
            EXPECT_FALSE(lines[at - 1].trimmed().isEmpty()) << qPrintable(text);
        }
    }
    // With no difference to report, the labels take their neutral wording and the amount is 0.
    for (const QString label : {"Mehr-/Minderausgaben\n", "Mehr-/Mindereinnahmen\n"})
        EXPECT_TRUE(text.contains(label + letterAmount({}))) << qPrintable(label + text);
    // An empty list drops the heading as well as the names.
    EXPECT_FALSE(text.contains("Verteiler")) << qPrintable(text);

    // With them, under their heading.
    EXPECT_TRUE(letterOf(distribution).contains("Verteiler: \nKirchengemeinde zur Kenntnis"));
}

TEST_P(StatementLetterTest, ThePrintoutListsTheDeficitByGroupAccountAndYear)
{
    App app;
    app.attachData(connect());
    sample.select(app);
    app.nKfId = work.kfId;
    // The data method works on what is open in the workspace, so the views have to stand on this
    // statement and its clerk before it runs.
    app.reopenView(kfv).locateKey(work.kfId);
    Cursor& clerks = app.reopenView(fitsbv);
    clerks.locateKey(1);
    // A follow-up position whose account profile is gone adds nothing, not even to the total.
    std::vector<Row> positions = work.positions;
    // It comes first and has 70 as both amount and income, so it would show in a row of its own or
    // in the running total if it were counted.
    Row orphan = positions.front();
    orphan.set({{projfpp.kp_id, 999999}, {projfpp.nf, 70_eur}, {projfpp.te, 70_eur}});
    positions.insert(positions.begin(), orphan);
    // Neither the working positions nor the recipients are stored at this point, so their cursors
    // are filled from the fixture's rows.
    app.workspace().openUnread(projfpp).assign(positions);
    app.workspace().openUnread(kfverteiler).assign(distribution);
    store->update(kf, work.kfId,
                  {{kf.wv, true},
                   {kf.wiedervorlageAm, QDate(2027, 6, 30)},
                   {kf.cwvtext, "Schlussrechnung"},
                   {kf.email, "anna-katharina.kruse@bauabteilung.example.org"}});
    // Opened again so that the view shows the reminder and the mail address just stored.
    app.reopenView(kfv).locateKey(work.kfId);

    // Blanks around the name must not matter to the lookup.
    const DataMethod method = findDataMethod(" KF ");
    ASSERT_TRUE(method);
    method(app);
    Cursor* print = app.workspace().find(kfprint);
    ASSERT_EQ(app.workspace().selected(), print);
    QStringList rows;
    // Each line reads group|text|amount|running total|year. Group 1 holds the amounts and the
    // closing words, 3 the recipients and 5 the reminder.
    for (const Row& row : print->rows())
        rows << QString("%1|%2|%3|%4|%5")
                    .arg(row[kfprint.grp1])
                    .arg(row[kfprint.info].replace("\r\n", "/"))
                    .arg(row[kfprint.betrag1].roundedUnits())
                    .arg(row[kfprint.betrag2].roundedUnits())
                    .arg(row[kfprint.hhj]);
    // The running total adds the positions' income, which the new positions do not have yet.
    EXPECT_EQ(rows.join("\n"), "1|Gemeinde|500|0|2027\n"
                               "1|Landeskirche|1500|0|0\n"
                               "1|/Mit freundlichem Gruss/Im Auftrag//Anna Kruse|0|0|0\n"
                               "3|Kirchengemeinde zur Kenntnis|0|0|0\n"
                               "3|Dekanat zur Kenntnis|0|0|0\n"
                               "5|30.06.2027 - Schlussrechnung|0|0|0");
    // The shipped layout prints them with the head of the statement.
    const QString file = folder.filePath("KF.FRX");
    // The layout goes through a file and back, so writing and reading it are tested along with the
    // printing.
    ASSERT_TRUE(report::writeLayout(statementLayout(), file));
    const report::Layout layout = *report::readLayout(file);
    const report::CursorRows printed(*print);
    // Holds pointers to the printed rows and the workspace, which therefore have to outlive the
    // run.
    report::PrintData data{.rows = &printed, .workspace = &app.workspace()};
    report::ReportRun run(layout, data);
    const QString pdf = folder.filePath("kf.pdf");
    ASSERT_TRUE(report::writePdf(run, pdf));
    // simplified() folds the gaps between columns into single blanks, so a label and its amount
    // can be found as one string.
    const QString text = pdfText(pdf).simplified();
    for (const char* expected :
         {"Kostenfeststellung", "Finanzierung gemäß Genehmigung 10.000,00", "Mehrausgaben 2.000,00",
          "Fehlbetrag: 2.000,00", "Mehr-/Mindereinnahmen 0,00", "Gemeinde 500,00",
          "Landeskirche 1.500,00", "Mit freundlichem Gruss", "Anna Kruse",
          "Verteiler:", "Dekanat zur Kenntnis", "Wiedervorlage:", "30.06.2027 - Schlussrechnung"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << qPrintable(text);
    // The address for mail is as large as the text beside it.
    const std::vector<PdfWord> words = pdfWords(pdf);
    const auto word = [&](const QString& text) {
        const auto found = std::ranges::find(words, text, &PdfWord::text);
        return found == words.end() ? 0.0 : found->box.height();
    };
    // A missing word has height 0. Without this check two missing words would pass as equally
    // large.
    EXPECT_GT(word("Durchwahl:"), 0);
    EXPECT_NEAR(word("anna-katharina.kruse@bauabteilung.example.org"), word("Durchwahl:"), 0.1);

    // Balanced: no amount rows, the rest as before.
    const Row head = app.workspace().find(kfv)->row();
    store->update(kf, work.kfId, {{kf.ta, head[kf.fi] + head[kf.te] - head[kf.en]}});
    app.reopenView(kfv).locateKey(work.kfId);
    method(app);
    QStringList kinds;
    // An s stands for a row with summe set. Of group 1 just the closing row is left, and it has to
    // carry that mark.
    for (const Row& row : app.workspace().find(kfprint)->rows())
        kinds << QString::number(row[kfprint.grp1]) + (row[kfprint.summe] ? "s" : "");
    EXPECT_EQ(kinds, (QStringList{"1s", "3", "3", "5"}));

    ASSERT_TRUE(findDataMethod("kfp"));
    findDataMethod("kfp")(app);
    EXPECT_EQ(app.workspace().find(kffp)->count(), 1); // a blank row for the frame
}

} // namespace
} // namespace fondara

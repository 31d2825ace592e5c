// Every workbook, opened in a spreadsheet program that calculates its formulas anew, must show what
// we stored: a sum or a share that we computed differently would change under the clerk's eyes.

#include "exports/logic/export_fixture.h"

#include "example/example.h"
#include "projects/tables/sections.h"

#include <QStandardPaths>

namespace fondara {
namespace {

/// The methods of one evaluation type, run on one definition.
struct TypeCase
{
    Auswertungstyp type;
    std::vector<std::pair<const char*, ExportMethod>> methods;
    Kriterium criterion = {};
    Kriterium reference = {};
};

/// The fields of a file written as comma-separated values, quoted where they need it.
std::vector<QStringList> readCsv(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    std::vector<QStringList> rows(1);
    QString field;
    bool isQuoted = false;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        if (isQuoted) {
            if (c == '"' && at + 1 < text.size() && text[at + 1] == '"')
                field += text[++at];
            else if (c == '"')
                isQuoted = false;
            else
                field += c;
        } else if (c == '"') {
            isQuoted = true;
        } else if (c == ',') {
            rows.back() << field;
            field.clear();
        } else if (c == '\n') {
            rows.back() << field;
            field.clear();
            rows.emplace_back();
        } else if (c != '\r') {
            field += c;
        }
    }
    if (!field.isEmpty() || !rows.back().isEmpty())
        rows.back() << field;
    return rows;
}

/// The program calculates every formula when it loads a workbook, whoever wrote it.
QString profileThatRecalculates(const QString& folder)
{
    QDir().mkpath(folder + "/user");
    QFile settings(folder + "/user/registrymodifications.xcu");
    EXPECT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry"
  xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode"
  oor:op="fuse"><value>0</value></prop></item>
</oor:items>
)");
    return QUrl::fromLocalFile(folder).toString();
}

/// Each sheet of each workbook as values, in files named after the workbook and the sheet.
void convertToValues(const QString& soffice, const QStringList& workbooks, const QString& target,
                     const QString& profile)
{
    // Comma, quote, UTF-8, from line 1, English numbers, the values rather than as shown, and
    // every sheet into a file of its own.
    const QString filter = "csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,false,true,false,"
                           "false,false,-1";
    QProcess office;
    office.setProcessChannelMode(QProcess::MergedChannels);
    // Without a locale the program names its files in Latin-1, and sheets such as "Übersicht"
    // would not be found under their names.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", "C.UTF-8");
    office.setProcessEnvironment(environment);
    office.start(soffice, QStringList{"-env:UserInstallation=" + profile, "--headless",
                                      "--convert-to", filter, "--outdir", target}
                              + workbooks);
    ASSERT_TRUE(office.waitForFinished(240'000)) << "the spreadsheet program did not end";
    ASSERT_EQ(office.exitCode(), 0) << office.readAll().toStdString();
}

/// What the spreadsheet program shows in place of what we stored, for every cell that differs.
QStringList differences(const Unpacked& book, const QString& csvStem)
{
    QStringList found;
    const QStringList sheets = book.sheetNames();
    for (int at = 0; at < sheets.size(); ++at) {
        const QString csv = csvStem + "-" + sheets[at] + ".csv";
        const std::vector<QStringList> shown = readCsv(csv);
        if (shown.empty() && !book.cells(at + 1).empty()) {
            found << "no values of " + csv;
            continue;
        }
        for (const auto& [address, cell] : book.cells(at + 1)) {
            const qsizetype digits = address.indexOf(QRegularExpression("\\d"));
            const Cell place(address.left(digits).toLatin1().constData(),
                             address.mid(digits).toInt());
            const QString calculated =
                size_t(place.row) <= shown.size()
                    ? shown[size_t(place.row - 1)].value(qsizetype(place.column - 1))
                    : QString();
            bool ours = false;
            bool theirs = false;
            const double stored = cell.value.toDouble(&ours);
            // Shares come as percentages, whatever the filter is told.
            const bool isShare = calculated.endsWith('%');
            const double number = (isShare ? calculated.chopped(1) : calculated).toDouble(&theirs)
                                  / (isShare ? 100 : 1);
            // A sum of binary numbers may differ in its last digits, a cent never.
            const bool isSame =
                ours && theirs ? std::abs(stored - number) <= 1e-9 * std::max(1.0, std::abs(stored))
                               : cell.value == calculated;
            if (!isSame) {
                found << QString("%1!%2: stored %3 (%4), calculated %5")
                             .arg(sheets[at], address, cell.value, cell.formula, calculated);
            }
        }
    }
    return found;
}

/// A copy of the workbook in which the stored result of the first formula is wrong.
QString withAWrongResult(const QString& path, const QString& cmake, QString* formulaCell)
{
    const Unpacked book(path);
    QFile sheet(book.folder() + "/xl/worksheets/sheet1.xml");
    EXPECT_TRUE(sheet.open(QIODevice::ReadWrite));
    QString xml = QString::fromUtf8(sheet.readAll());
    const QRegularExpressionMatch formula =
        QRegularExpression("<c r=\"([A-Z]+\\d+)\"[^>]*><f>[^<]*</f><v>([^<]*)</v>").match(xml);
    EXPECT_TRUE(formula.hasMatch());
    *formulaCell = formula.captured(1);
    xml.replace(formula.capturedStart(2), formula.capturedLength(2), "987654321");
    sheet.resize(0);
    sheet.write(xml.toUtf8());
    sheet.close();

    const QString copy = QFileInfo(path).path() + "/tampered.xlsx";
    QProcess zip;
    zip.setWorkingDirectory(book.folder());
    zip.start(cmake, {"-E", "tar", "cf", copy, "--format=zip", "[Content_Types].xml", "_rels",
                      "docProps", "xl"});
    EXPECT_TRUE(zip.waitForFinished() && zip.exitCode() == 0);
    return copy;
}

class RecalculationTest : public ExportTest
{};
INSTANTIATE_TEST_SUITE_P(, RecalculationTest, testing::Values(Engine::Sqlite), engineName);

TEST_P(RecalculationTest, ARecalculationLeavesEveryValueOfEveryMethodAsItWasStored)
{
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice Calc (soffice) is not installed, so no workbook is "
                        "calculated anew";

    example::fill(*store, example::Size::Demo);
    // A title that a calculating program would take for a formula if it were not a text.
    store->transaction([&] {
        const int section = store->first(db::bgabschnitte)->key();
        store->update(db::bgabschnitte, section, {{db::bgabschnitte.titel, "=SUMME(1;2)"}});
    });

    const std::vector<TypeCase> cases{
        {Auswertungstyp::Kreuztabelle,
         {{"awt1v01", awt1v01}, {"awt1v02", awt1v02}, {"awt1v03", awt1v03}},
         Kriterium::Haushaltsjahr,
         Kriterium::StatusBaumassnahme},
        {Auswertungstyp::Kostenaufstellung,
         {{"awt2v01", awt2v01}},
         Kriterium::StatusBaumassnahme,
         Kriterium::Haushaltsjahr},
        {Auswertungstyp::Alphaliste,
         {{"awt3v01", awt3v01}, {"awt3v02", awt3v02}, {"awt3v03", awt3v03}, {"awt3v04", awt3v04}}},
        {Auswertungstyp::ProjektlisteDetails, {{"awt4v01", awt4v01}, {"awt4v02", awt4v02}}},
        {Auswertungstyp::ProjektlisteGruppen, {{"awt5v01", awt5v01}}},
        {Auswertungstyp::Finanzierungskonten, {{"awt6v01", awt6v01}}},
        {Auswertungstyp::FinanzierungskontenErweitert, {{"awt7v01", awt7v01}}},
    };
    const QTemporaryDir collected;
    QStringList workbooks;
    for (const TypeCase& type : cases) {
        const int definition = define(type.type, "Neu gerechnet", type.criterion, type.reference);
        const Predicate accounts = evaluate(definition);
        ASSERT_FALSE(HasFailure()) << int(type.type);
        for (const auto& [name, method] : type.methods) {
            ExportInput input = inputFor(definition);
            input.accountFilter = accounts;
            const Result<QString> written = method(input);
            ASSERT_TRUE(written) << name << ": " << written.message().toStdString();
            const QString path = written->section("Datei: ", 1).section(" wurde erstellt!", 0, 0);
            workbooks << collected.filePath(QString(name) + ".xlsx");
            ASSERT_TRUE(QFile::copy(QDir::fromNativeSeparators(path), workbooks.back())) << name;
        }
    }
    // The proof that the program does calculate: a wrong stored result does not survive.
    QString tamperedCell;
    const QString tampered =
        withAWrongResult(collected.filePath("awt2v01.xlsx"), CMAKE_PROGRAM, &tamperedCell);

    const QTemporaryDir profile;
    const QString values = collected.filePath("values");
    convertToValues(soffice, workbooks + QStringList{tampered}, values,
                    profileThatRecalculates(profile.path()));

    for (const QString& workbook : workbooks) {
        const Unpacked book(workbook);
        const QString stem = values + "/" + QFileInfo(workbook).completeBaseName();
        EXPECT_EQ(differences(book, stem), QStringList()) << workbook.toStdString();
        int formulas = 0;
        for (int sheet = 1; sheet <= book.sheetNames().size(); ++sheet) {
            for (const auto& [address, cell] : book.cells(sheet))
                formulas += cell.formula.isEmpty() ? 0 : 1;
        }
        // Types 1, 2, 3 and 5 calculate in the sheet, the others hold plain numbers.
        const QString method = QFileInfo(workbook).completeBaseName();
        EXPECT_EQ(formulas > 0, QString("1235").contains(method[3])) << method.toStdString();
    }
    const QStringList changed = differences(Unpacked(tampered), values + "/tampered");
    ASSERT_EQ(changed.size(), 1) << changed.join('\n').toStdString();
    EXPECT_TRUE(changed.front().contains("!" + tamperedCell + ": stored 987654321"))
        << changed.front().toStdString();
}

} // namespace
} // namespace fondara

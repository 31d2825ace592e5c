// Damaged and random layouts and expressions, as anyone with the report folder can make them, fed
// to the real reader, the real printing paths, the preview and the designer. Each must either be
// refused with a message or print; none may crash or hang the workstation. FONDARA_SEED sets their
// course; FONDARA_TRACE prints each case before it is tried, for a crash that leaves no time to
// report.

#include "evaluations/tables/reports.h"
#include "example/dice.h"
#include "office/report/layout_file.h"
#include "office/report/output.h"
#include "store/cursor.h"
#include "support/hostile_texts.h"
#include "support/report_rows.h"
#include "support/window_test.h"

#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace fondara {
namespace {

using namespace report;

int setting(const char* name, int otherwise)
{
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariableIntValue(name) : otherwise;
}

QString testName()
{
    return testing::UnitTest::GetInstance()->current_test_info()->name();
}

/// Each test has a course of its own.
quint64 seedOfTest()
{
    return quint64(setting("FONDARA_SEED", 1)) << 16 | qChecksum(testName().toUtf8());
}

void trace(int index, const QString& what)
{
    if (qEnvironmentVariableIsSet("FONDARA_TRACE"))
        qInfo().noquote() << "case" << index << what.left(300);
}

/// Random expressions and layouts, some well formed, some damaged, some at and past the limits.
class Hostile
{
public:
    Hostile(quint64 seed, QStringList names) : m_dice(seed), m_names(std::move(names)) {}

    QString expression()
    {
        switch (m_dice.between(0, 19)) {
        case 0:
            return chain();
        case 1:
            return nested();
        case 2:
            return junk(m_dice.between(1, 40));
        case 3:
        case 4:
            return damaged(formed(0));
        case 5:
            return trap();
        default:
            return formed(0);
        }
    }

    /// A layout as the designer writes it, then perhaps damaged as a text.
    QByteArray layoutFile()
    {
        const QByteArray xml = toXml(layout());
        switch (m_dice.between(0, 9)) {
        case 0:
            return xml.left(m_dice.between(0, int(xml.size())));
        case 1:
            return damaged(QString::fromUtf8(xml)).toUtf8();
        case 2:
        case 3:
            return withStrangeValues(xml);
        case 4:
            return withStrangeMarkup(xml);
        default:
            return xml;
        }
    }

    Layout layout()
    {
        std::vector<ColumnChoice> columns;
        for (int n = m_dice.between(0, 4); n > 0; --n) {
            columns.push_back({.name = m_dice.pick(m_names),
                               .heading = text(),
                               .isAmount = m_dice.percent(40),
                               .width = double(m_dice.between(1, 120))});
        }
        Layout layout = defaultLayout(text(), columns);
        if (m_dice.percent(15))
            layout.kind = LayoutKind::Label;
        layout.labels = {.columns = m_dice.between(1, 4),
                         .rows = m_dice.between(1, 12),
                         .labelWidth = double(m_dice.between(0, 120)),
                         .labelHeight = double(m_dice.between(0, 60)),
                         .gapX = double(m_dice.between(0, 5)),
                         .gapY = double(m_dice.between(0, 5))};
        layout.page.landscape = m_dice.percent(30);
        for (double* margin : {&layout.page.marginTop, &layout.page.marginBottom,
                               &layout.page.marginLeft, &layout.page.marginRight})
            *margin = m_dice.percent(90) ? m_dice.between(0, 30) : m_dice.between(0, 400);
        for (int n = m_dice.percent(40) ? m_dice.between(1, 3) : 0; n > 0; --n)
            layout.addGroup(m_dice.percent(90) ? m_dice.pick(m_names) : expression());
        for (Band& band : layout.bands) {
            if (m_dice.percent(20))
                band.height = m_dice.oneOf({0, 1, 150, 290, 2000});
            for (int n = m_dice.between(0, 3); n > 0; --n)
                band.elements.push_back(element());
        }
        if (Band* detail = layout.band(BandKind::Detail); detail && m_dice.percent(15)) {
            Element trap = element();
            trap.kind = ElementKind::Field;
            trap.content = this->trap();
            detail->elements.push_back(trap);
        }
        return layout;
    }

    /// A mask, as a layout may give one.
    QString format()
    {
        return m_dice.oneOf<QString>({"", "", "99,999,999.99", "999999", "date", "9.999999",
                                      "999,999,999,999,999,999,999.99", ".9", junk(5),
                                      QString(m_dice.between(0, 200), '9')});
    }

private:
    Element element()
    {
        Element element{.kind =
                            m_dice.oneOf({ElementKind::Field, ElementKind::Field,
                                          ElementKind::Field, ElementKind::Text, ElementKind::Line,
                                          ElementKind::Box, ElementKind::Picture}),
                        .x = double(m_dice.between(0, 200)),
                        .y = double(m_dice.between(0, 10)),
                        .width = double(m_dice.between(0, 120)),
                        .height = double(m_dice.between(0, 20))};
        element.content = element.kind == ElementKind::Text ? text()
                          : m_dice.percent(85)              ? plain()
                                                            : expression();
        element.format = format();
        element.grow = m_dice.percent(30);
        element.blankWhenZero = m_dice.percent(20);
        element.border = m_dice.percent(20);
        element.align = m_dice.oneOf({Align::Left, Align::Center, Align::Right});
        element.font.size = m_dice.percent(90) ? m_dice.between(6, 14) : m_dice.between(1, 2000);
        if (element.kind == ElementKind::Picture) {
            element.picture =
                QImage(m_dice.between(1, 40), m_dice.between(1, 40), QImage::Format_ARGB32);
            element.picture.fill(Qt::darkGreen);
        }
        if (m_dice.percent(10))
            element.printWhen = m_dice.percent(70) ? plain() + " > 0" : expression();
        return element;
    }

    /// What most fields of a layout hold: a column, or a little arithmetic on one.
    QString plain()
    {
        const QString name = m_dice.pick(m_names);
        return m_dice.oneOf<QString>({name, name, name + " * 2", "sum(" + name + ")",
                                      "trim(str(" + name + "))", "count()", "pageNumber"});
    }

    QString text()
    {
        if (m_dice.percent(70))
            return m_dice.oneOf<QString>({"Liste", "Summe", "Gemeinde", ""});
        return m_dice.pick(hostileTexts()).text;
    }

    QString leaf()
    {
        switch (m_dice.between(0, 7)) {
        case 0:
            return m_dice.percent(10) ? m_dice.oneOf<QString>({"unbekannt", "x.y", "a__b"})
                                      : m_dice.pick(m_names);
        case 1:
            return m_dice.pick(m_names).toUpper();
        case 2:
            return m_dice.oneOf<QString>({"0", "1", "7", "0.5", "9999999", "2147483647",
                                          "999999999999.999999", "0.000001", "4000000",
                                          "9999999999999", "1.2.3", "00012"});
        case 3:
            return m_dice.oneOf<QString>({"'x'", "\"\"", "'Straße'", "\"1.234,56\"", "' '"});
        case 4:
            return m_dice.oneOf<QString>(
                {"pageNumber", "pageCount", "pdDate", "pcDruckInfo", "pnBudget"});
        case 5:
            return m_dice.oneOf<QString>({"true", "false", "count()"});
        default:
            return m_dice.pick(m_names);
        }
    }

    QString formed(int depth)
    {
        QString result = term(depth);
        for (int n = m_dice.between(0, 3); n > 0; --n) {
            result += m_dice.oneOf<QString>({" + ", "-", " * ", " / ", " = ", " <> ", " < ",
                                             ">=", " and ", " or ", " == ", "!="});
            result += term(depth);
        }
        return result;
    }

    QString term(int depth)
    {
        if (depth > 4 || m_dice.percent(50))
            return leaf();
        switch (m_dice.between(0, 4)) {
        case 0:
            return "(" + formed(depth + 1) + ")";
        case 1:
            return m_dice.oneOf<QString>({"not ", "-"}) + term(depth + 1);
        case 2:
            return m_dice.oneOf<QString>({"sum(", "count("}) + formed(depth + 1) + ")";
        default: {
            QStringList arguments;
            for (int n = m_dice.between(0, 3); n > 0; --n)
                arguments << formed(depth + 1);
            return m_dice.oneOf<QString>({"iif", "format", "str", "trim", "upper", "left", "right",
                                          "len", "year", "month", "day", "empty", "nvl", "abs",
                                          "round", "system"})
                   + "(" + arguments.join(", ") + ")";
        }
        }
    }

    /// What has been known to bring a workstation down.
    QString trap()
    {
        switch (m_dice.between(0, 3)) {
        case 0:
            return chain();
        case 1:
            return nested();
        default:
            return m_dice.oneOf<QString>({"9999999*9999999*9999999",
                                          "pageCount * 9999999 * 9999999",
                                          "sum(9999999 * 9999999 * pageNumber)",
                                          m_dice.pick(m_names) + " * 9999999 * 9999999 * 99999"});
        }
    }

    /// Terms joined by one operator, up to far more than anyone writes.
    QString chain()
    {
        const QString joint =
            m_dice.oneOf<QString>({" + ", "*", " - ", "/", " and ", " or ", " AND "});
        const int terms = m_dice.oneOf({100, 3'000, 10'000, 20'000});
        QStringList parts;
        for (int n = 0; n < terms; ++n)
            parts << (m_dice.percent(90) ? leaf() : formed(3));
        return parts.join(joint);
    }

    /// One kind of nesting, around the limit and past it.
    QString nested()
    {
        const QString opening =
            m_dice.oneOf<QString>({"(", "not ", "-", "abs(", "sum(", "iif(1, 2, "});
        const int depth = m_dice.oneOf({20, 60, 63, 64, 65, 1'000, 50'000});
        const QString closing = opening.endsWith('(') ? ")" : "";
        return opening.repeated(depth) + leaf() + closing.repeated(depth - m_dice.between(0, 1));
    }

    QString junk(int length)
    {
        static const QString letters = "()+-*/<>=!\"'.,_ aZ09äß\t\n;:$%&|\\[]{}\u00a0\u2028";
        QString result;
        for (int n = 0; n < length; ++n)
            result += letters[m_dice.between(0, int(letters.size()) - 1)];
        return result;
    }

    QString damaged(QString text)
    {
        for (int n = m_dice.between(1, 4); n > 0 && !text.isEmpty(); --n) {
            const int at = m_dice.between(0, int(text.size()) - 1);
            switch (m_dice.between(0, 3)) {
            case 0:
                text.remove(at, m_dice.between(1, 20));
                break;
            case 1:
                text.insert(at, junk(m_dice.between(1, 5)));
                break;
            case 2:
                text.insert(at, text.mid(at, m_dice.between(1, 200)));
                break;
            default:
                text[at] = junk(1)[0];
                break;
            }
        }
        return text;
    }

    /// Attributes given values that no layout has.
    QByteArray withStrangeValues(const QByteArray& xml)
    {
        static const QRegularExpression value(R"(="[^"]*")");
        QString text = QString::fromUtf8(xml);
        std::vector<std::pair<qsizetype, qsizetype>> places;
        for (const auto& match : value.globalMatch(text))
            places.emplace_back(match.capturedStart(), match.capturedLength());
        for (int n = m_dice.between(1, 3); n > 0 && !places.empty(); --n) {
            const auto [at, length] = m_dice.pick(places);
            const QString strange = m_dice.oneOf<QString>(
                {"nan", "-nan", "inf", "-inf", "1e308", "-1", "-0", "2000", "2000.01", "1999.99",
                 "0", "", "abc", "99999999999999999999", "0x10", "1,5", " 12", "true", "9"});
            text.replace(at, length, "=\"" + strange + "\"");
            places.clear(); // the places behind it have moved
            for (const auto& match : value.globalMatch(text))
                places.emplace_back(match.capturedStart(), match.capturedLength());
        }
        return text.toUtf8();
    }

    /// Markup that a reader must take apart carefully.
    QByteArray withStrangeMarkup(QByteArray xml)
    {
        const QByteArray strange = m_dice.oneOf<QByteArray>(
            {"<band kind=\"detail\">", "<field>", "</band>", "&#0;", "&#xFFFF;", "&lt;", "&bogus;",
             "<![CDATA[ x ]]>", "<!-- -->", "\xff\xfe",
             "<band kind=\"detail\" height=\"5\">"
             "<field width=\"5\">1</field></band>",
             QByteArray("<a>").repeated(m_dice.oneOf({10, 10'000})),
             "<!DOCTYPE report [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;\">"
             "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;\">]>"});
        const int at = m_dice.between(0, int(xml.size()));
        return xml.insert(at, strange.repeated(m_dice.oneOf({1, 1, 3, 2'000})));
    }

    example::Dice m_dice;
    QStringList m_names;
};

/// A refusal says what is wrong, in words a clerk can take to the one who keeps the layouts.
void expectClearRefusal(const QString& message, const QString& what)
{
    EXPECT_FALSE(message.trimmed().isEmpty()) << what.left(300).toStdString();
    EXPECT_FALSE(message.contains("Unknown error")) << message.toStdString();
}

class HostileLayoutTest : public testing::Test
{
protected:
    HostileLayoutTest()
    {
        // Amounts at the edges of what money holds, empty values and long texts.
        const std::tuple<QString, QString, Money, QDate> values[] = {
            {"Altona", "Dach", 4'000'000.00_eur, QDate(2026, 12, 31)},
            {"Altona", QString("Fenster ").repeated(300), -0.01_eur, QDate()},
            {"", "", Money(), QDate(1900, 1, 1)},
            {"Bergedorf", "Orgel", Money::fromScaled(std::numeric_limits<qint64>::max()),
             QDate(9999, 12, 31)},
            {"Bergedorf", "Turm", Money::fromScaled(-std::numeric_limits<qint64>::max()),
             QDate(2026, 2, 28)},
        };
        std::vector<Row> filled;
        for (const auto& [gemeinde, titel, betrag, datum] : values) {
            filled.push_back(postenRow(gemeinde, titel, betrag, datum));
        }
        cursor.assign(std::move(filled));
        data.rows = &rows;
        data.set("pdDate", QDate(2026, 12, 29));
        data.set("pcDruckInfo", "Zusatz");
        data.set("pnBudget", 2026);
    }

    /// A layout that was read prints as a PDF file and on a printer, or is refused on the way.
    void expectPrintsOrIsRefused(const Layout& layout, const QString& what)
    {
        std::optional<ReportRun> run;
        try {
            run.emplace(layout, data);
        } catch (const LayoutError& error) {
            return expectClearRefusal(error.what(), what);
        }
        const QString pdf = folder.filePath("bericht.pdf");
        QFile::remove(pdf);
        const Result<int> written = writePdf(*run, pdf);
        if (!written) {
            expectClearRefusal(written.message(), what);
            EXPECT_FALSE(QFile::exists(pdf)) << "half written: " << what.left(300).toStdString();
            return;
        }
        ++printedCount;
        EXPECT_GE(*written, 1) << what.left(300).toStdString();
        EXPECT_GT(QFileInfo(pdf).size(), 0) << what.left(300).toStdString();

        // The printer meets the same pages.
        ReportRun again(layout, data);
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath("gedruckt.pdf"));
        const Result<int> printed = print(again, printer);
        EXPECT_TRUE(printed) << printed.message().toStdString() << '\n'
                             << what.left(300).toStdString();
        if (printed) {
            EXPECT_EQ(*printed, *written) << what.left(300).toStdString();
        }
    }

    int printedCount = 0;
    QTemporaryDir folder;
    Selection selection;
    Cursor cursor{posten, "posten", nullptr, selection};
    CursorRows rows{cursor};
    PrintData data;
    Hostile hostile{seedOfTest(), {"gemeinde", "titel", "betrag", "datum"}};
};

/// What an expression sees of one row of the data.
class RowScope : public Names, public Scope
{
public:
    explicit RowScope(const PrintData& data, int row) : m_data(data), m_row(row) {}

    int column(const QString& name) const override { return m_data.rows->column(name); }
    bool isVariable(const QString& name) const override { return m_data.variable(name); }
    bool isOther(const QString&, const QString&) const override { return false; }
    Value field(int column) const override { return m_data.rows->value(m_row, column); }
    Value variable(const QString& name) const override
    {
        const Value* value = m_data.variable(name);
        return value ? *value : Value();
    }
    Value other(const QString&, const QString&) const override { return {}; }
    Value total(int) const override { return 1'234.56_eur; }

private:
    const PrintData& m_data;
    int m_row;
};

TEST_F(HostileLayoutTest, AnExpressionIsReadAndEvaluatedOrRefused)
{
    for (int index = 0; index < 300; ++index) {
        const QString text = hostile.expression();
        trace(index, text);
        for (int row = 0; row < rows.count(); ++row) {
            const RowScope scope(data, row);
            try {
                Expression expression(text, scope);
                expression.numberAggregates(0);
                std::vector<Value> totals(expression.aggregateCount());
                expression.accumulate(scope, totals);
                formatValue(expression.evaluate(scope), hostile.format(), row % 2 == 0);
            } catch (const LayoutError& error) {
                expectClearRefusal(error.what(), text);
            }
        }
    }
}

TEST_F(HostileLayoutTest, ALayoutFileIsReadAndPrintedOrRefused)
{
    const QString path = folder.filePath("HOSTILE.FRX");
    int readCount = 0;
    for (int index = 0; index < 300; ++index) {
        const QByteArray content = hostile.layoutFile();
        trace(index, QString::fromUtf8(content));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        const Result<Layout> read = readLayout(path);
        if (!read) {
            expectClearRefusal(read.message(), QString::fromUtf8(content));
            continue;
        }
        // What was read is written again as it reads.
        const Layout kept = fromXml(toXml(*read));
        EXPECT_EQ(fromXml(toXml(kept)), kept) << content.left(300).toStdString();
        ++readCount;
        expectPrintsOrIsRefused(*read, QString::fromUtf8(content));
    }
    // Not all is refused: the printing paths meet what they are to print.
    EXPECT_GE(printedCount, 10) << "of " << readCount << " layouts read";
}

/// The windows over the report catalog: its own rows are the data that the layouts print.
class HostileLayoutWindowTest : public WindowTest
{
protected:
    HostileLayoutWindowTest()
    {
        store->insert(db::applreps, {{db::applreps.rep_id, 4711},
                                     {db::applreps.rep_titel, "Fremd"},
                                     {db::applreps.rep_file, "FREMD"},
                                     {db::applreps.rep_art, Berichtsart::Bericht},
                                     {db::applreps.rep_sta, true}});
    }

    /// Boxes are answered as a clerk would who wants to get on, and counted.
    void answerBoxes()
    {
        ui.answerOtherBoxes([this](const QString& text, std::vector<Answer> answers) {
            m_boxes << text;
            return std::ranges::find(answers, Answer::No) != answers.end() ? Answer::No
                                                                           : answers.front();
        });
    }

    /// At most one box for one deed, and that says something.
    void expectAtMostOneClearBox(const QString& what)
    {
        const QStringList boxes = std::exchange(m_boxes, {});
        EXPECT_LE(boxes.size(), 1) << boxes.join("\n| ").toStdString() << '\n'
                                   << what.left(300).toStdString();
        for (const QString& box : boxes)
            expectClearRefusal(box, what);
    }

    /// Leafs through the preview as a clerk does, and closes it.
    void leafThroughPreview(const QString& what)
    {
        const auto isOpen = [this] { return ui.formName() == "reportpreview"; };
        for (const char* key : {"PgDown", "End", "PgUp", "Home"}) {
            if (isOpen())
                ui.press(key);
        }
        if (isOpen())
            ui.choose("cboZoom", "200 %");
        if (isOpen())
            ui.click("cmdSchliessen");
        expectAtMostOneClearBox(what);
    }

    Hostile hostile{seedOfTest(), {"rep_titel", "rep_id", "rep_file", "rep_sta"}};
    QStringList m_boxes;
};
ON_SQLITE(HostileLayoutWindowTest);

TEST_P(HostileLayoutWindowTest, ALayoutInThePreviewAndTheDesignerShowsOrIsRefused)
{
    start();
    answerBoxes();
    const QString folder = ui.app().pfad(Pfad::Reports);
    QDir().mkpath(folder);
    const QString path = folder + "FREMD.FRX";
    for (int index = 0; index < 40; ++index) {
        QByteArray content = hostile.layoutFile();
        // Over the catalog's rows, where the data is named at all.
        content.replace("<report ", "<report alias=\"applrepsv\" ");
        trace(index, QString::fromUtf8(content));
        const QString what = QString::fromUtf8(content);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();

        ui.open("sysreports", {4711, false});
        ASSERT_EQ(ui.formName(), "sysreports");
        ui.click("Option1"); // Seitenansicht
        ui.click("cmdAusfuehren");
        leafThroughPreview(what);
        ASSERT_EQ(ui.formName(), "sysreports") << what.left(300).toStdString();
        ui.press("Esc");

        ui.open("reportdesigner", {path, "Fremd"});
        expectAtMostOneClearBox(what);
        if (ui.formName() == "reportdesigner") {
            ui.click("cmdVorschau");
            leafThroughPreview(what);
            ASSERT_EQ(ui.formName(), "reportdesigner") << what.left(300).toStdString();
            ui.click("cmdSchliessen");
            expectAtMostOneClearBox(what);
        }
        ASSERT_NE(ui.formName(), "reportdesigner");
    }
}

} // namespace
} // namespace fondara

/*
 * Shows costs per year as bars, as lines for the cost groups and as a grid with sums beneath. The
 * constructor turns the rows of the selected cursor into spread rows, spreads those over the
 * years, sums the years and copies them into a work table. Charts and sum boxes read the computed
 * years, the grid reads the work table, so both start from the same figures. unload() closes the
 * work table again. Printing takes a picture of the finished window and does not draw the data a
 * second time.
 */
#include "objects/ui/grafik.h"

#include "framework/forms.h"
#include "framework/printer.h"
#include "objects/tables/inventory_views.h"
#include "shell/tables/libraries.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QValueAxis>

namespace fondara {

const db::Chart2 db::chart2;

using namespace db;

namespace {

const QColor background(192, 192, 192);
const QColor darkGreen(0, 128, 0);
// By index: entry 0 draws group 100, entry 6 group 700. lineChart() reads kstkg with the same
// index, so this array must not be longer than kstkg.
const std::array<QColor, 7> hundredColours{
    QColor(255, 0, 0),   QColor(128, 64, 64), QColor(255, 255, 0), QColor(0, 0, 255),
    QColor(255, 128, 0), QColor(0, 128, 0),   QColor(128, 0, 255),
};
constexpr Mask wholeEuros = "999,999,999";

QFont verdana(int size)
{
    QFont font("Verdana");
    font.setPointSize(size);
    return font;
}

/// Both charts: no title but the subtitle, a grey ground, no grid lines, the years as categories.
QChart& newChart(const QString& subtitle, const QStringList& years, double highest)
{
    // Has no owner yet. viewOf() hands the chart to its view, so a chart made here must go on to
    // that.
    auto* chart = new QChart;
    chart->setTitle(subtitle);
    chart->setTitleFont(verdana(9));
    chart->setBackgroundBrush(background);
    chart->setAnimationOptions(QChart::NoAnimation);
    auto* horizontal = new QBarCategoryAxis;
    horizontal->append(years);
    horizontal->setGridLineVisible(false);
    horizontal->setLabelsFont(verdana(7));
    horizontal->setLabelsAngle(0);
    auto* vertical = new QValueAxis;
    vertical->setTitleText("Kosten");
    vertical->setTitleFont(verdana(8));
    vertical->setLabelsFont(verdana(7));
    vertical->setLabelFormat("%.0f");
    vertical->setGridLineVisible(false);
    // Leaves a tenth of room above the highest value: 50,000 gives an upper end of 55,000. Without
    // years, or with costs of zero, the range would have no height, so it ends at 1.
    vertical->setRange(0, highest > 0 ? highest * 1.1 : 1);
    // Rounds the range that has just been set, so it has to follow setRange().
    vertical->applyNiceNumbers();
    // From here the chart owns both axes, and attach() finds them through chart.axes().
    chart->addAxis(horizontal, Qt::AlignBottom);
    chart->addAxis(vertical, Qt::AlignLeft);
    return *chart;
}

QChartView& viewOf(QChart& chart, const QString& name)
{
    auto* view = new QChartView(&chart);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(200);
    return *view;
}

// The series must belong to the chart before an axis is attached to it, as Qt refuses the axis
// otherwise. Unattached, it would not follow the scale and the years of the axes.
void attach(QChart& chart, QAbstractSeries* series)
{
    chart.addSeries(series);
    for (QAbstractAxis* axis : chart.axes())
        series->attachAxis(axis);
}

} // namespace

// The order of the members matters: sourceRows() reads m_source, and m_totals is summed from
// m_years.
Grafik::Grafik(Desk& desk, const Arguments& arguments)
    : FormLu(desk, "frmShowGrafik", "Grafikmodul")
    , nModus(arguments.get<int>(0, 1))
    , m_source(app().workspace().selected())
    , m_years(spreadByYear(sourceRows()))
    , m_totals(sumOfYears(m_years))
    , m_table(app().workspace().reopen(chart2))
{
    // A source that yields no years appends nothing to the table, hence toleratesNoRow.
    lModal = isCentred = toleratesNoRow = true;
    keepsLayout = false;
    designedSize = {1200, 680};
    std::vector<Row> rows;
    for (const YearCosts& year : m_years) {
        // The row is appended with its year first, and the set() calls below then fill its cost
        // columns.
        m_table.append({{chart2.jahr, year.jahr}});
        for (size_t hundred = 0; hundred < year.kstkg.size(); ++hundred)
            m_table.set(chart2.kstkg.at(hundred), int(year.kstkg.at(hundred)));
        m_table.set(chart2.geskst, int(year.geskst));
    }
    // On the row of this year, where it has one.
    if (!m_table.locate(chart2.jahr == app().pnAktJahr))
        m_table.movePastLast();
    setTabelle(m_table);
    // Comes last, because charts, grid and sum boxes are built on the years and the table filled
    // above.
    layOut();
}

/// The estimate takes the years of its rows; the inventory those of its action periods.
std::vector<SpreadRow> Grafik::sourceRows() const
{
    std::vector<SpreadRow> rows;
    // Without a selected cursor the list stays empty.
    if (!m_source)
        return rows;
    // The relation tells the kind of source. Null means that it is no inventory view; a source
    // that is not the estimate view either gives no rows.
    const auto* inventory = dynamic_cast<const InventoryView*>(&m_source->relation());
    for (const Row& row : m_source->rows()) {
        if (inventory) {
            // An inventory row holds a date and a period key, so its first and last year are
            // worked out here. An estimate row carries both years itself.
            const auto [first, last] = actionYearsOf(app().data(), row[inventory->inventory.datum],
                                                     row[inventory->inventory.hzr_id]);
            rows.push_back(
                {first, last, row[inventory->kgrp], inventoryCost(inventory->inventory, row)});
        } else if (&m_source->relation() == &bkkstschv) {
            rows.push_back({row[bkkstsch.hzrmin], row[bkkstsch.hzrmax], row[bkkstschv.kgrp],
                            estimateCost(row)});
        }
    }
    return rows;
}

// m_table refers to the cursor that is closed here, so nothing may use it afterwards.
void Grafik::unload()
{
    app().workspace().close(chart2);
}

QWidget& Grafik::barChart()
{
    QStringList years;
    // A single set of yearly totals needs no name, so its label is empty and the legend is hidden
    // below.
    auto* costs = new QBarSet({});
    costs->setColor(darkGreen);
    costs->setBorderColor(darkGreen);
    double highest = 0;
    for (const YearCosts& year : m_years) {
        years << QString::number(year.jahr);
        *costs << double(year.geskst);
        highest = std::max(highest, double(year.geskst));
    }
    // Follows the loop because newChart() fixes the scale from the highest total.
    QChart& chart = newChart("Jahreskostenverteilung komplett", years, highest);
    auto* series = new QBarSeries;
    series->append(costs);
    attach(chart, series);
    chart.legend()->hide();
    return viewOf(chart, "Diagramm1");
}

QWidget& Grafik::lineChart()
{
    QStringList years;
    double highest = 0;
    for (const YearCosts& year : m_years) {
        years << QString::number(year.jahr);
        // The scale follows the highest single group, not the yearly total: groups of 300 and 500
        // in one year give 500.
        for (const qint64 costs : year.kstkg)
            highest = std::max(highest, double(costs));
    }
    QChart& chart = newChart("Jahreskostenverteilung nach Kostengruppen", years, highest);
    for (size_t hundred = 0; hundred < hundredColours.size(); ++hundred) {
        auto* line = new QLineSeries;
        // Index 0 gives KG100, index 6 KG700.
        line->setName(QString("Kosten in € KG%1").arg((hundred + 1) * 100));
        line->setColor(hundredColours.at(hundred));
        // On the categories of the years, which stand at 0, 1, 2, ...
        for (size_t position = 0; position < m_years.size(); ++position)
            line->append(double(position), double(m_years.at(position).kstkg.at(hundred)));
        attach(chart, line);
    }
    chart.legend()->setFont(verdana(7));
    chart.legend()->setAlignment(Qt::AlignRight);
    return viewOf(chart, "Diagramm2");
}

void Grafik::layOut()
{
    std::vector<GridColumn> columns{column("Jahr", chart2.jahr).chars(5)};
    for (size_t hundred = 0; hundred < chart2.kstkg.size(); ++hundred) {
        columns.push_back(
            column(QString("KGRP %1").arg((hundred + 1) * 100), chart2.kstkg.at(hundred))
                .mask(wholeEuros)
                .chars(11));
    }
    columns.push_back(column("Ges.-Kosten", chart2.geskst).mask(wholeEuros).chars(12));
    // Without rows they show no amount.
    const auto sumBox = [this](const QString& name, std::function<qint64()> sum) -> InputBox& {
        return numBox(
                   name, [sum] { return int(sum()); }, wholeEuros)
            .chars(11)
            .visibleIf([this] { return !m_years.empty(); });
    };
    std::vector<Item> sums{label("lblSummen", "Jahreskostenübersicht").bold(), stretch};
    for (size_t hundred = 0; hundred < m_totals.kstkg.size(); ++hundred) {
        // The index is captured by value, as the box may ask for its sum after the loop has ended.
        // Index 0 belongs to the box sumkg1.
        sums.push_back(sumBox(QString("sumkg%1").arg(hundred + 1),
                              [this, hundred] { return m_totals.kstkg.at(hundred); }));
    }
    sums.push_back(sumBox("sumges", [this] { return m_totals.geskst; }));
    // Charts and grid share the height 3 to 2, and the two charts share the width equally.
    VBox{
        weighted(3, HBox{weighted(1, barChart()), weighted(1, lineChart())}),
        weighted(2, grid("Gridlu1", m_table, std::move(columns)).passive()),
        HBox(sums),
    }
        .attachTo(this);
}

// Fits the picture on one page without distorting it, from the top left corner. A window of 1200 x
// 680 on a page of 6000 x 4000 is enlarged five times, to 6000 x 3400, as the width is the tighter
// limit.
void Grafik::printOn(QPrinter& printer)
{
    const QPixmap shown = grab();
    QPainter painter;
    // When the printer cannot be opened, the user is told and nothing is painted.
    if (!painter.begin(&printer)) {
        app().msgBox("Der Drucker ist nicht bereit!", box::exclamation);
        return;
    }
    const QRect page = painter.viewport();
    const QSize fitted = shown.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRect(page.topLeft(), fitted), shown);
    painter.end();
}

void Grafik::print()
{
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog opens, so that the dialog starts with landscape. The dialog writes the
    // user's choice into the same printer, and cancelling prints nothing.
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName("dlgDrucker");
    if (dialog.exec() == QDialog::Accepted)
        printOn(printer);
}

} // namespace fondara

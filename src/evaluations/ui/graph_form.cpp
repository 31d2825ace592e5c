/*
 * Shows a chart for one row of the graph table and lets the user change its type, title and
 * colours. GraphForm filters its cursor to that row, computes the figures and stores them there as
 * text, or falls back on the text stored earlier. draw then builds a whole new chart from the
 * sheet and the row. GraphEditor writes its changes straight to the database by key, so GraphForm
 * reads the row again before it draws anew.
 */
#include "evaluations/ui/graph_form.h"

#include "evaluations/tables/reports.h"
#include "evaluations/ui/ausw_verw.h"
#include "framework/forms.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QHorizontalBarSeries>
#include <QLineSeries>
#include <QPieSeries>
#include <QValueAxis>

#include <algorithm>

namespace fondara {

namespace {

// The scaled amount counts hundredths: 123456 is drawn as 1234.56.
double asNumber(Money amount)
{
    // Only for drawing: the sheet itself keeps the exact amounts.
    return double(amount.scaled()) / 100.0;
}

} // namespace

// The names are stored in the row as they stand here, so a renamed palette turns existing charts
// to the standard colours. The first name is what the editor offers for a row without one.
QStringList chartPalettes()
{
    return {"Standard", "Blau", "Grün", "Warm", "Grau"};
}

std::vector<QColor> paletteColours(const QString& name)
{
    const std::map<QString, std::vector<QColor>> palettes = {
        {"Blau",
         {"#1f4e79", "#2e75b6", "#9dc3e6", "#5b9bd5", "#bdd7ee", "#203864", "#8faadc", "#dae3f3",
          "#4472c4"}},
        {"Grün",
         {"#375623", "#548235", "#a9d18e", "#70ad47", "#c5e0b4", "#385723", "#92d050", "#e2f0d9",
          "#00b050"}},
        {"Warm",
         {"#c00000", "#ed7d31", "#ffc000", "#f4b183", "#843c0c", "#ff7c80", "#bf9000", "#f8cbad",
          "#ffd966"}},
        {"Grau",
         {"#262626", "#595959", "#7f7f7f", "#a6a6a6", "#d9d9d9", "#404040", "#8c8c8c", "#bfbfbf",
          "#f2f2f2"}},
    };
    // "Standard" has no entry of its own: it falls through to the list at the end, as do an empty
    // and an unknown name. The lists hold nine colours and must not be empty, because draw takes
    // the index modulo their size; a tenth series gets the first colour again.
    const auto found = palettes.find(name);
    if (found != palettes.end())
        return found->second;
    return {"#4472c4", "#ed7d31", "#a5a5a5", "#ffc000", "#5b9bd5",
            "#70ad47", "#264478", "#9e480e", "#636363"};
}

GraphForm::GraphForm(Desk& desk, const Arguments& arguments)
    : FormLu(desk, "frmGraph", "Diagrammformular - Titel variabel")
    , m_graphId(arguments.get<int>(0))
    , m_method(arguments.get<QString>(1))
    , m_graph(app().workspace().reopen(db::graph, "graph"))
{
    lModal = true;
    isCentred = true;
    isLogged = false; // its start is its own, which writes no activity
    // The view mode would lock the buttons too, which is why both are marked as usable in it.
    viewModus = true;
    // Lets the form stay open when init finds no row for the id.
    toleratesNoRow = true;
    designedSize = {900, 600};
    setTabelle(m_graph);

    m_view = new QChartView(new QChart);
    m_view->setObjectName("oleGraph");
    m_view->setRenderHint(QPainter::Antialiasing);
    // Mouse events of a graphics view arrive at its viewport, so a filter on the view itself would
    // miss the double-click.
    m_view->viewport()->installEventFilter(this);
    m_view->setMinimumSize(480, 320);
    VBox{
        weighted(1, *m_view),
        HBox{label("lblHinweis", "Doppelklicken Sie auf das Diagramm, um es zu bearbeiten."),
             stretch,
             button("cmdBearbeiten", "Dia\\<gramm bearbeiten", [this] { editChart(); })
                 .withIcon("document-edit")
                 .enabledIf([this] { return hasTemplate(); })
                 .evenInViewMode(),
             button("cmdSchliessen", "S\\<chließen", [this] { release(); })
                 .cancels()
                 .evenInViewMode()},
    }
        .attachTo(this);
}

bool GraphForm::init()
{
    m_graph.setFilter(db::graph.graphid == m_graphId);
    if (!m_graph.first()) {
        app().msgBox("Diagrammvorlage ist noch nicht vorhanden!");
        // The form still opens, with the empty chart from the constructor; editChart does nothing
        // without a row.
        return true;
    }
    if (const int repId = m_graph[db::graph.repid]; repId > 0 && repId != irepid)
        irepid = repId;
    setWindowTitle(m_graph[db::graph.titel].trimmed());

    // The account names come from the evaluation form if it is open; otherwise the list stays
    // empty.
    QStringList accounts;
    if (auto* evaluations = dynamic_cast<AuswVerw*>(desk().findForm("auswverw")))
        accounts = evaluations->paKtoName;
    const Result<ChartSheet> sheet = makeChartSheet(app().workspace(), m_method, accounts);
    if (sheet) {
        m_sheet = *sheet;
        // Storing the figures is what makes the fallback below possible the next time the
        // calculation fails. The cursor still holds the old text after the update, so the row is
        // read again.
        const int key = m_graph.key();
        app().data().transaction([&] {
            app().data().update(db::graph, key, {{db::graph.msgraph, m_sheet.text()}});
        });
        m_graph.refreshRow(key);
    } else {
        // The chart keeps the data that it was drawn from last.
        if (!sheet.message().isEmpty())
            app().msgBox(sheet.message());
        m_sheet = ChartSheet::parse(m_graph[db::graph.msgraph]);
    }
    draw();
    return true;
}

void GraphForm::unload()
{
    // Takes back the filter that init set, which would otherwise keep the cursor on this one
    // graph.
    m_graph.setFilter({});
}

void GraphForm::draw()
{
    auto* chart = new QChart;
    // Without a row the chart gets columns, the standard colours and no title.
    const bool hasRow = m_graph.hasRow();
    const auto art = hasRow ? m_graph[db::graph.art] : Diagrammart::Saeulen;
    const std::vector<QColor> colours = paletteColours(hasRow ? m_graph[db::graph.farben] : "");
    chart->setTitle(hasRow ? m_graph[db::graph.titel].trimmed() : QString());
    chart->setLocalizeNumbers(true); // "8.000.000", as amounts are shown everywhere else
    // A row of more than a few names under the chart would cut each of them short.
    chart->legend()->setAlignment(m_sheet.series.size() > 3 ? Qt::AlignRight : Qt::AlignBottom);
    // A category axis needs labels that differ.
    QStringList labels;
    // Repeated names are numbered until they differ: "Miete", "Miete", "Miete" become "Miete",
    // "Miete (2)", "Miete (3)". One label per category must remain, in the same order, as the axis
    // matches them to the values by position.
    for (const auto& category : m_sheet.categories) {
        QString label = category.label.trimmed();
        for (int copy = 2; labels.contains(label); ++copy)
            label = category.label.trimmed() + " (" + QString::number(copy) + ")";
        labels << label;
    }

    if (art == Diagrammart::Kreis) {
        auto* pie = new QPieSeries;
        // A pie shows the first series alone. Slices may share a name, so they use the plain
        // label.
        for (size_t n = 0; n < m_sheet.categories.size(); ++n) {
            const auto& category = m_sheet.categories[n];
            // A slice cannot show zero or a negative amount, so such categories are left out. The
            // test for empty has to come first, as front needs a value.
            if (category.values.empty() || category.values.front() <= Money())
                continue;
            QPieSlice* slice = pie->append(category.label, asNumber(category.values.front()));
            // The colour follows the category's position, not the number of slices: with 50, 0 and
            // 30 the slices take the first and third colours, so a category keeps its colour when
            // another drops out.
            slice->setColor(colours[n % colours.size()]);
        }
        chart->addSeries(pie);
        chart->legend()->setAlignment(Qt::AlignRight);
    } else if (art == Diagrammart::Linien) {
        auto* axisX = new QBarCategoryAxis;
        axisX->append(labels);
        auto* axisY = new QValueAxis;
        chart->addAxis(axisX, Qt::AlignBottom);
        chart->addAxis(axisY, Qt::AlignLeft);
        // Starting at 0 keeps the zero line in the range: values from 300 to 500 give 0 to 500,
        // and values from -200 to -50 give -200 to 0.
        double low = 0, high = 0;
        for (qsizetype s = 0; s < m_sheet.series.size(); ++s) {
            auto* line = new QLineSeries;
            line->setName(m_sheet.series[s].trimmed());
            line->setColor(colours[size_t(s) % colours.size()]);
            for (size_t n = 0; n < m_sheet.categories.size(); ++n) {
                // Each category must hold a value for each series; at throws where one is missing.
                const double value = asNumber(m_sheet.categories[n].values.at(size_t(s)));
                line->append(double(n), value);
                low = std::min(low, value);
                high = std::max(high, value);
            }
            // A series has to belong to the chart before an axis can be attached to it.
            chart->addSeries(line);
            line->attachAxis(axisY);
        }
        // With nothing but zeros, or no values, low and high are equal; the range then becomes 0
        // to 1 instead of empty.
        axisY->setRange(low, high > low ? high : low + 1);
        axisY->applyNiceNumbers();
    } else {
        // A type other than pie, line or horizontal bars ends here as vertical columns. The cast
        // gives both branches of the choice a common pointer type.
        QAbstractBarSeries* bars = art == Diagrammart::Balken
                                       ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries)
                                       : new QBarSeries;
        for (qsizetype s = 0; s < m_sheet.series.size(); ++s) {
            auto* set = new QBarSet(m_sheet.series[s].trimmed());
            set->setColor(colours[size_t(s) % colours.size()]);
            for (const auto& category : m_sheet.categories)
                *set << asNumber(category.values.at(size_t(s)));
            bars->append(set);
        }
        chart->addSeries(bars);
        auto* categories = new QBarCategoryAxis;
        categories->append(labels);
        // A slanted label is cut to the width of its column; a long one stands upright, where
        // it is cut only to the height below the chart.
        if (art == Diagrammart::Saeulen && labels.size() > 4) {
            // Up to four labels stay level. With five or more they slant by 30 degrees, or stand
            // upright as soon as one of them is longer than 12 characters.
            const bool anyLong =
                std::any_of(labels.begin(), labels.end(),
                            [](const QString& label) { return label.size() > 12; });
            categories->setLabelsAngle(anyLong ? -90 : -30);
        }
        if (labels.size() > 20) {
            QFont small = categories->labelsFont();
            small.setPointSizeF(6.5);
            categories->setLabelsFont(small);
        }
        auto* values = new QValueAxis;
        values->setLabelFormat("%.0f");
        // Horizontal bars swap the sides: the categories go to the left and the amounts to the
        // bottom.
        const bool horizontal = art == Diagrammart::Balken;
        chart->addAxis(categories, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
        chart->addAxis(values, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
        bars->attachAxis(categories);
        bars->attachAxis(values);
        // Comes after attaching, because the axis takes its range from the bars then; the line
        // chart sets its range itself.
        values->applyNiceNumbers();
    }
    // setChart hands the previous chart back to the caller, so it has to be deleted here, after
    // the view has let go of it.
    QChart* old = m_view->chart();
    m_view->setChart(chart);
    delete old;
}

bool GraphForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        command([this] { editChart(); });
        // The double-click is used up here and does not reach the view.
        return true;
    }
    return FormLu::eventFilter(watched, event);
}

void GraphForm::editChart()
{
    if (!m_graph.hasRow())
        return;
    desk().doForm<GraphEditor>(Arguments{m_graph.key()});
    // The figures in m_sheet stay as they are, so editing changes the look of the chart without a
    // new calculation. After cancelling, the same chart is drawn again.
    m_graph.refreshRow(m_graph.key());
    setWindowTitle(m_graph[db::graph.titel].trimmed());
    draw();
}

GraphEditor::GraphEditor(Desk& desk, const Arguments& arguments)
    : BaseForm(desk, "frmGraphEdit", "Diagramm bearbeiten")
    , m_key(arguments.get<int>(0))
{
    lModal = true;
    isCentred = true;
    isLogged = false;
    if (const std::optional<Row> row = app().data().find(db::graph, m_key)) {
        // The combo box works on int, so the type is converted here and back again in accept.
        m_art = int((*row)[db::graph.art]);
        m_titel = (*row)[db::graph.titel];
        m_farben = (*row)[db::graph.farben];
    }
    // A row without a palette would leave the combo box with a value that is not among its
    // choices.
    if (m_farben.isEmpty())
        m_farben = chartPalettes().front();
    Choices palettes([] {
        std::vector<Choice> choices;
        for (const QString& name : chartPalettes())
            choices.push_back({name, name});
        return choices;
    });
    VBox{
        Fields{
            {"Diagrammtyp", comboBox("cboArt", &m_art,
                                     {{"Säulen", int(Diagrammart::Saeulen)},
                                      {"Balken", int(Diagrammart::Balken)},
                                      {"Linien", int(Diagrammart::Linien)},
                                      {"Kreis", int(Diagrammart::Kreis)}})},
            {"Titel", textBox("txtTitel", &m_titel).chars(40)},
            {"Farben", comboBox("cboFarben", &m_farben, palettes)},
        },
        HBox{stretch, button("cmdOK", "OK", [this] { accept(); }).asDefault(),
             button("cmdAbbrechen", "Abbrechen", [this] { release(); }).cancels()},
    }
        .attachTo(this);
}

void GraphEditor::accept()
{
    // Type, title and colours are written in one transaction. The title is trimmed before it is
    // cut to 100, so blanks at its ends do not use up the length.
    app().data().transaction([&] {
        app().data().update(db::graph, m_key,
                            {{db::graph.art, Diagrammart(m_art)},
                             {db::graph.titel, cutText(m_titel.trimmed(), 100)},
                             {db::graph.farben, m_farben}});
    });
    // Not reached if the transaction throws, so the editor does not close as though the changes
    // were stored.
    release();
}

} // namespace fondara

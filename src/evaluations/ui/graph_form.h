#pragma once

#include "evaluations/logic/chart_data.h"
#include "framework/form_lu.h"

class QChartView;

namespace fondara {

/// The chart form: the chart of an evaluation result or of the project list, drawn from the data
/// sheet that the caller's data method builds. Its type, title and colours are kept in its row of
/// `graph`; a double click on the chart edits them. Opened with the chart id and the method.
class GraphForm : public FormLu
{
public:
    static constexpr Right irightid = Right::Chart;

    GraphForm(Desk& desk, const Arguments& arguments);

    /// Draws the sheet anew with the row's type and colours.
    void draw();
    /// The small editor of type, title and colours.
    void editChart();

    const ChartSheet& sheet() const { return m_sheet; }
    bool hasTemplate() const { return m_graph.hasRow(); }

private:
    bool init() override;
    void unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    int m_graphId;
    QString m_method;
    Cursor& m_graph;
    ChartSheet m_sheet;
    QChartView* m_view = nullptr;
};

/// Edits the chart type, title and colours of one row of `graph`.
class GraphEditor : public BaseForm
{
public:
    static constexpr Right irightid = Right::Chart;

    GraphEditor(Desk& desk, const Arguments& arguments);

private:
    void accept();

    int m_key;
    int m_art = 0;
    QString m_titel;
    QString m_farben;
};

/// The colour schemes that a chart can have, by name.
QStringList chartPalettes();
std::vector<QColor> paletteColours(const QString& name);

} // namespace fondara

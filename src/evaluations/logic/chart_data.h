#pragma once

// The data sheets of the charts: series, and for each category a label and a value per series.
// The sheet is kept as tab-separated text in the chart's row, and the chart is drawn from it.

#include "store/workspace.h"

namespace fondara {

struct ChartSheet
{
    QStringList series;
    struct Category
    {
        QString label;
        std::vector<Money> values;
    };
    std::vector<Category> categories;
    bool withCents = false; ///< else every value is whole

    /// " \tSeries...\r\n\r\nLabel\tvalue...\r\n..."
    QString text() const;
    static ChartSheet parse(const QString& text);
};

/// The most categories that a chart takes.
inline constexpr int maxChartRows = 255;

/// The sheet of the data method `name` ("MakeTab300" ...) from the result tables of the last run
/// and, for "MakeTabPV", the project list as its window shows it. A refusal when the source has
/// more than 255 rows or cannot be read; one without a message when the method is unknown.
Result<ChartSheet> makeChartSheet(Workspace& workspace, const QString& name,
                                  const QStringList& accountTitles);

} // namespace fondara

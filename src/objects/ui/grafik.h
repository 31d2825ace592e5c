#pragma once

#include "framework/form_lu.h"
#include "objects/logic/inventory.h"

class QPrinter;

namespace fondara {

namespace db {

/// The yearly costs of the chart form, in whole euros.
struct Chart2 : WorkTable
{
    Chart2() : WorkTable("chart2") {}
    Column<int> jahr = integer("jahr");
    std::array<Column<int>, 7> kstkg{integer("kstkg1"), integer("kstkg2"), integer("kstkg3"),
                                     integer("kstkg4"), integer("kstkg5"), integer("kstkg6"),
                                     integer("kstkg7")};
    Column<int> geskst = integer("geskst");
};
extern const Chart2 chart2;

} // namespace db

/// Spreads the estimate, or the inventory, of the rows that the caller's view shows over the years
/// of their action periods: a bar chart of the years, lines of the cost-group hundreds, and a
/// table of the yearly sums. It changes no data.
class Grafik : public FormLu
{
public:
    Grafik(Desk& desk, const Arguments& arguments);

    /// Prints the window as it is on the screen.
    void print() override;
    void printOn(QPrinter& printer);

    bool first() override { return true; }
    bool prev() override { return true; }
    bool next() override { return true; }
    bool last() override { return true; }
    bool newRecord() override { return false; }
    void copy() override {}
    bool save() override { return true; }
    void revert(bool = true) override {}
    bool deleteRecord(bool = true) override { return false; }

    const std::vector<YearCosts>& years() const { return m_years; }
    const YearCosts& totals() const { return m_totals; }

private:
    std::vector<SpreadRow> sourceRows() const;
    void unload() override;

    QWidget& barChart();
    QWidget& lineChart();
    void layOut();

    int nModus;
    Cursor* m_source;
    std::vector<YearCosts> m_years;
    YearCosts m_totals;
    Cursor& m_table;
};

} // namespace fondara

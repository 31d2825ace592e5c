/*
 * Checks that a grid does work only for the rows on screen and the cells that have changed. The
 * first test gives a cursor 100,000 rows and learns from a computed column which of them the grid
 * reads while it is scrolled, clicked and paged. The second keeps three rows and collects the
 * regions painted after a change of value, current row, row set or window activation. Both hand
 * their rows straight to the cursor and build the grid inside the host callback.
 */
#include "framework/grid/grid.h"
#include "framework/host_form.h"

#include <QHeaderView>
#include <QScrollBar>

namespace fondara {
namespace {

struct Numbers : WorkTable
{
    Numbers() : WorkTable("numbers") {}
    Column<int> number = integer("number");
};
const Numbers numbers;

class LongGridTest : public HostFormTest
{
protected:
    // Filled by the column's function and emptied by each check, so a check covers only the rows
    // read since the one before.
    std::set<int> rowsLookedAt;
};
ON_SQLITE(LongGridTest);

TEST_P(LongGridTest, LooksOnlyAtTheRowsThatShow)
{
    constexpr int count = 100'000;
    host([&](HostForm& form) {
        std::vector<Row> rows(count, Row(numbers));
        for (int number = 0; number < count; ++number)
            rows[number].set(numbers.number, number);
        Cursor& cursor = form.app().workspace().open(numbers);
        cursor.assign(std::move(rows));
        form.setTabelle(cursor);
        // insert() points to the element whether or not it was new, so a row read twice still
        // shows its number.
        const auto watched = [this](const Row& row) {
            return *rowsLookedAt.insert(row[numbers.number]).first;
        };
        return Item(grid("numbers", cursor, {column("Zahl", watched)}));
    });
    const auto expectOnePageWith = [&](int row) {
        EXPECT_TRUE(rowsLookedAt.contains(row)) << row;
        EXPECT_LT(std::exchange(rowsLookedAt, {}).size(), 100) << row;
    };
    expectOnePageWith(0);
    // The check after this holds only if the scroll bar counts in rows: value 50,000 must bring
    // row 50,000 into view.
    ui.act([&] { ui.control<Grid>("numbers").verticalScrollBar()->setValue(count / 2); });
    expectOnePageWith(count / 2);
    ui.clickCell("numbers", count / 2);
    ui.press("PgDown");
    // How far PgDown goes depends on the rows that fit, so the target is read from the cursor
    // instead of being fixed.
    expectOnePageWith(ui.control<Grid>("numbers").rows().position());
    ui.press("End");
    expectOnePageWith(count - 1);
}

TEST_P(LongGridTest, ARefreshPaintsAgainOnlyTheCellsThatLookOtherwise)
{
    Cursor* shown = nullptr;
    host([&](HostForm& form) {
        std::vector<Row> rows(3, Row(numbers));
        for (int number = 0; number < 3; ++number)
            rows[number].set(numbers.number, number);
        shown = &form.app().workspace().open(numbers);
        shown->assign(std::move(rows));
        form.setTabelle(*shown);
        // Depends on the number, so a new number must repaint both cells of its row.
        const auto doubled = [](const Row& row) { return 2 * row[numbers.number]; };
        return Item(
            grid("numbers", *shown, {column("Zahl", numbers.number), column("Doppelt", doubled)}));
    });
    auto& grid = ui.control<Grid>("numbers");
    const auto row = [&](int position) {
        return grid.visualRect(grid.model()->index(position, 0))
               | grid.visualRect(grid.model()->index(position, 1));
    };
    // The recorder is made afresh for each change, before it happens, so earlier painting does not
    // count.
    const auto paintedAfter = [&](const std::function<void()>& change) {
        const Painted painted(*grid.viewport());
        ui.act([&] {
            change();
            ui.form().refresh();
        });
        std::vector<int> rows;
        for (int position = 0; position < 3; ++position) {
            if (painted.region.intersects(row(position)))
                rows.push_back(position);
        }
        return rows;
    };
    EXPECT_EQ(paintedAfter([] {}), std::vector<int>());
    EXPECT_EQ(paintedAfter([&] { shown->setValueAt(2, numbers.number, 7); }),
              std::vector<int>({2}));
    EXPECT_EQ(ui.cells("numbers", "Doppelt"), QStringList({"0", "2", "14"}));
    // The highlight leaves one row for another.
    EXPECT_EQ(paintedAfter([&] { shown->moveTo(1); }), std::vector<int>({0, 1}));
    EXPECT_EQ(paintedAfter([&] { shown->moveTo(0); }), std::vector<int>({0, 1}));
    // Rows of the same number, but others.
    EXPECT_EQ(paintedAfter([&] {
                  // A copy with one row altered replaces all three, yet only the altered row may
                  // be painted.
                  std::vector<Row> rows = shown->rows();
                  rows[2].set(numbers.number, 9);
                  shown->assign(std::move(rows));
              }),
              std::vector<int>({2}));
    EXPECT_EQ(ui.cells("numbers", "Zahl"), QStringList({"0", "1", "9"}));

    const Painted cells(*grid.viewport());
    const Painted headings(*grid.horizontalHeader()->viewport());
    ui.act([&] {
        // Both events go straight to the window, so its activation need not really change.
        for (const QEvent::Type turn : {QEvent::WindowDeactivate, QEvent::WindowActivate}) {
            QEvent event(turn);
            QCoreApplication::sendEvent(grid.window(), &event);
        }
    });
    EXPECT_TRUE(cells.region.subtracted(grid.visualRect(grid.currentIndex())).isEmpty())
        << "a new turn of the window changes only the current cell";
    EXPECT_TRUE(headings.region.isEmpty());
}

} // namespace
} // namespace fondara

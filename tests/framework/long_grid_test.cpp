#include "framework/grid/grid.h"
#include "framework/host_form.h"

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
    ui.act([&] { ui.control<Grid>("numbers").verticalScrollBar()->setValue(count / 2); });
    expectOnePageWith(count / 2);
    ui.clickCell("numbers", count / 2);
    ui.press("PgDown");
    expectOnePageWith(ui.control<Grid>("numbers").rows().position());
    ui.press("End");
    expectOnePageWith(count - 1);
}

} // namespace
} // namespace fondara

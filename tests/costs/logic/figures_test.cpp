/*
 * Checks the arithmetic on working positions without a store: the tests build rows in memory and
 * call the functions on them directly. Entering an income or an amount changes the row in place
 * and keeps action and amount in step. headFigures() then sums sections and positions into the
 * figures that give the open balance and the suggested shares, so it has to be called again after
 * an entry.
 */
#include "costs/logic/statement_figures.h"

#include <gtest/gtest.h>

namespace fondara {
namespace {

using db::projfpp;

// FI is not a field here but results from gen less korr: position(120_eur, 20_eur, 100_eur) is
// financed with 100 and has received 100. Fields not named, such as fiphase, stay as in a blank
// row.
Row position(Money gen, Money korr, Money te, bool isNew = false, bool payable = false)
{
    Row row(projfpp);
    row.set({{projfpp.gen, gen},
             {projfpp.korr, korr},
             {projfpp.te, te},
             {projfpp.new_, isNew},
             {projfpp.auszahlbar, payable}});
    return row;
}

TEST(StatementFigures, TheActualIncomeDecidesActionAndAmount)
{
    for (const auto& [te, code, amount] : {std::tuple{9'500_eur, "NF", 500_eur},
                                           {8'000_eur, "FK", -1'000_eur},
                                           {9'000_eur, "", 0_eur}}) {
        // FI is 10,000 - 1,000 = 9,000, so an income of 9,500 gives 500, 8,000 gives -1,000, and
        // an equal one clears the action.
        Row row = position(10'000_eur, 1'000_eur, te);
        derive(row);
        EXPECT_EQ(row[projfpp.aktion], code);
        EXPECT_EQ(row[projfpp.nf], amount);
    }
}

TEST(StatementFigures, EnteringTheIncomeOfAPosition)
{
    for (const auto& [te, code, amount] : {std::tuple{130_eur, "NF", 30_eur},
                                           {80_eur, "FK", -20_eur},
                                           {100_eur, "", 0_eur},
                                           {0_eur, "FK", -100_eur}}) {
        Row row = position(120_eur, 20_eur, 100_eur);
        ASSERT_TRUE(enterIncome(row, te));
        EXPECT_EQ(row[projfpp.aktion], code);
        EXPECT_EQ(row[projfpp.nf], amount);
        EXPECT_TRUE(row[projfpp.changed]);
    }
    // A payable account accepts income up to its FI, here 100. A refused entry must leave the row
    // as it was, without the changed mark.
    Row payable = position(120_eur, 20_eur, 100_eur, false, true);
    EXPECT_EQ(enterIncome(payable, 130_eur).message(),
              "TE darf FI bei auszahlbaren Konten nicht überschreiten!");
    EXPECT_EQ(enterIncome(payable, -1_eur).message(), "Negative Beträge sind nicht zulässig!");
    EXPECT_EQ(payable[projfpp.te], 100_eur);
    EXPECT_FALSE(payable[projfpp.changed]);

    // A new position keeps its amount when its income goes back to 0.
    Row fresh = position({}, {}, {}, true);
    ASSERT_TRUE(enterIncome(fresh, 50_eur));
    EXPECT_EQ(fresh[projfpp.aktion], "NF");
    ASSERT_TRUE(enterIncome(fresh, 0_eur));
    EXPECT_EQ(fresh[projfpp.nf], 50_eur);
    // Setting the amount to 0 first is what lets the action become empty.
    ASSERT_TRUE(enterAmount(fresh, 0_eur));
    ASSERT_TRUE(enterIncome(fresh, 0_eur));
    EXPECT_EQ(fresh[projfpp.aktion], "");
    // A position that is both new and payable takes no income.
    EXPECT_FALSE(mayEnterIncome(position({}, {}, {}, true, true)));
}

TEST(StatementFigures, AmountAndActionSetEachOthersSign)
{
    Row row = position(100_eur, {}, 100_eur);
    ASSERT_TRUE(enterAmount(row, -30_eur));
    EXPECT_EQ(row[projfpp.aktion], "RZ");
    // VB goes with a negative amount, as RZ does, and NF with a positive one, so the later choice
    // of NF turns -30 into 30.
    chooseAction(row, "VB");
    EXPECT_EQ(row[projfpp.nf], -30_eur);
    chooseAction(row, "NF");
    EXPECT_EQ(row[projfpp.nf], 30_eur);
}

TEST(StatementFigures, TheShareOfADeficitIsCappedByWhatIsStillOpen)
{
    std::vector<Row> rows{position(25_eur, {}, 25_eur), position(75_eur, {}, 75_eur)};
    Row section(db::kfbalst);
    section.set({{db::kfbalst.marker, true}, {db::kfbalst.ausgaben, 120_eur}});
    const auto figures = [&] { return headFigures({section}, rows); };
    EXPECT_EQ(figures().saldo(), -20_eur);

    // The first row has 25 of 100, so its share of the deficit of 20 is 5.
    ASSERT_TRUE(enterAmount(rows[0], suggestedAmount(rows[0], figures())));
    EXPECT_EQ(rows[0][projfpp.nf], 5_eur);
    ASSERT_TRUE(enterAmount(rows[1], suggestedAmount(rows[1], figures())));
    EXPECT_EQ(rows[1][projfpp.nf], 15_eur);
    EXPECT_EQ(figures().saldo(), 0_eur);

    std::vector<Row> again{position(25_eur, {}, 25_eur), position(75_eur, {}, 75_eur)};
    rows = again;
    // 18 leave 2 of the deficit open, less than the first row's share of 5.
    ASSERT_TRUE(enterAmount(rows[1], 18_eur));
    EXPECT_EQ(suggestedAmount(rows[0], figures()), 2_eur);
}

TEST(StatementFigures, AChangedIncomeCountsTwiceInTheOpenBalance)
{
    // The open balance is TE - TA + KfKorr, and a raised income also raises its derived amount.
    Row section(db::kfbalst);
    section.set({{db::kfbalst.marker, true}, {db::kfbalst.ausgaben, 1'000_eur}});
    std::vector<Row> rows{position(1'000_eur, {}, 1'000_eur)};
    EXPECT_EQ(headFigures({section}, rows).saldo(), 0_eur);
    ASSERT_TRUE(enterIncome(rows[0], 1'500_eur));
    const HeadFigures figures = headFigures({section}, rows);
    EXPECT_EQ(figures.kfKorr, 500_eur);
    // 1,500 - 1,000 + 500: the extra 500 comes in once as TE and once as KfKorr.
    EXPECT_EQ(figures.saldo(), 1'000_eur);
}

TEST(StatementFigures, PlanLabelsAndTheTextOrderOfSections)
{
    Row row = position({}, {}, {}, true);
    row.set(projfpp.aktion, "NF");
    EXPECT_EQ(fiText(row), "NFKF");
    row.set(projfpp.new_, false);
    EXPECT_EQ(fiText(row), "HF");
    row.set(projfpp.fiphase, 2);
    EXPECT_EQ(fiText(row), "NF2");

    std::vector<Row> rows;
    // As text, 10 comes before 2. The rows start in numeric order, so the sort has to swap them.
    for (const int number : {2, 10}) {
        Row numbered(projfpp);
        numbered.set({{projfpp.banr, number}, {projfpp.fikonto, "A - B"}});
        rows.push_back(numbered);
    }
    sortBySection(rows);
    EXPECT_EQ(rows[0][projfpp.banr], 10);
    EXPECT_EQ(rows[1][projfpp.banr], 2);
}

} // namespace
} // namespace fondara

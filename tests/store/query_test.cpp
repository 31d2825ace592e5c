/*
 * Checks that queries built from columns and predicates find the expected rows, and that a
 * condition means the same in SQL and, once saved and loaded again, on rows in memory. The fixture
 * gives each test a new store with two shelves and three books, which differ in case, umlaut, sign
 * of the price and presence of a date. One test also reads the SQL that is sent, through a hook
 * that it has to remove.
 */
#include "store/library.h"
#include "store/saved_predicate.h"
#include "store/statistics.h"

namespace fondara::library {
namespace {

class QueryTest : public EngineTest
{
protected:
    QueryTest()
    {
        store->insert(regal, {{regal.titel, "Oben"}});
        store->insert(regal, {{regal.titel, "Leer"}});
        // Keys follow the order of insertion: Zaun is 1, Äbtissin 2 and abtei 3. Only book 1 gets
        // a date and the flag below.
        for (const auto& [titel, preis] :
             {std::pair{"Zaun", 10.50_eur}, {"Äbtissin", -2.50_eur}, {"abtei [1]*", 0.49_eur}})
            store->insert(buch, {{buch.regal_id, 1}, {buch.titel, titel}, {buch.preis, preis}});
        store->update(buch, 1, {{buch.datum, QDate(2020, 2, 29)}, {buch.standard, true}});
    }

    std::unique_ptr<Store> store = Store::create(newLocation(), Place::Data);
};
ON_BOTH_ENGINES(QueryTest);

TEST_P(QueryTest, PredicatesMeanTheSameInSqlOnRowsAndAfterSaving)
{
    // Rules that the cases fix: `<` is false for an empty date and its negation true, so books 2
    // and 3 count as not before 2021. Text compares by character code, which puts "Ä" and "a"
    // after "Z". Halves round away from zero, -2.50 to -3 and 10.50 to 11. startsWith heeds case;
    // matches does not, and takes "[1]*" literally.
    const std::vector<std::pair<Predicate, std::vector<int>>> cases{
        {{}, {1, 2, 3}},
        {buch.standard, {1}},
        {buch.datum == QDate(), {2, 3}},
        {buch.datum < QDate(2021, 1, 1), {1}},
        {!(buch.datum < QDate(2021, 1, 1)), {2, 3}},
        {buch.standard || buch.titel > "Zaun", {1, 2, 3}},
        {!(buch.datum < QDate(2021, 1, 1)) || buch.standard, {1, 2, 3}},
        {buch.lfdnr >= 2 && !(buch.lfdnr == 3) && buch.lfdnr <= 2, {2}},
        {yearOf(buch.datum) == 2020, {1}},
        {buch.titel > "Zaun", {2, 3}},
        {between(buch.preis, -2.50_eur, 0.49_eur), {2, 3}},
        {roundedToUnits(buch.preis) == -3_eur || roundedToUnits(buch.preis) == 11_eur, {1, 2}},
        {in(buch.lfdnr, {3, 1}), {1, 3}},
        {notIn(buch.lfdnr, std::vector{2, 4, 5, 6, 7, 8, 9, 10, 11}), {1, 3}},
        {in(buch.lfdnr, std::vector<int>()), {}},
        {startsWith(buch.titel, "äb"), {}},
        {matches(buch.titel, "äB", TextMatch::Prefix), {2}},
        {matches(buch.titel, "[1]*", TextMatch::Anywhere), {3}},
        {matches(buch.titel, "zau", TextMatch::Whole), {}},
        {matches(buch.titel, "ÄBTISSIN", TextMatch::Whole), {2}},
        {matches(buch.titel, "ABTEI [", TextMatch::Prefix), {3}},
        {matches(buch.titel, "^$.|?+(){}\\", TextMatch::Anywhere), {}},
        // Neither a long text nor a lone half of a character pair is a pattern that fails.
        {matches(buch.titel, QString(60'000, u'a'), TextMatch::Prefix), {}},
        {matches(buch.titel, "Zau" + QString(60'000, u'ü'), TextMatch::Anywhere), {}},
        {matches(buch.titel, "Zau" + QString(QChar(0xd800)), TextMatch::Prefix), {}},
        {matches(buch.titel, QString(QChar(0xdc00)), TextMatch::Anywhere), {}},
        {buch.titel == "' OR 1=1 --" && buch.level == Zustand::Neu, {}},
    };
    for (const auto& [condition, expected] : cases) {
        const QString saved = savePredicate(condition);
        SCOPED_TRACE(saved.toStdString());
        EXPECT_EQ(store->values(from(buch).where(condition).orderBy({buch.lfdnr}), buch.lfdnr),
                  expected);
        // The reloaded predicate is applied here, so a mistake in saving or loading shows as well.
        std::vector<int> onRows;
        for (const Row& row : store->rows(buch)) {
            if (holds(*loadPredicate(saved, buch), row))
                onRows.push_back(row.key());
        }
        EXPECT_EQ(onRows, expected);
    }
}

TEST_P(QueryTest, SumsAreWrittenBySetBasedStatements)
{
    Derived totals{"totals", from(buch).groupBy({buch.regal_id})};
    const auto shelf = totals.column(buch.regal_id);
    // Book 1 has the flag and is left out: 2.50 + 0.49 = 2.99. Shelf 2 has no group to join, so
    // only one row is updated.
    const auto total = totals.column(sum(abs(buch.preis), !buch.standard));
    EXPECT_EQ(store->update(from(regal).join(totals, shelf == regal.lfdnr), {{regal.wert, total}}),
              1);
    EXPECT_EQ(store->value(from(regal), sum(regal.wert)), 2.99_eur);

    // Only shelf 2 has no books, so one book is inserted, with key 4. It gets its initial level
    // although the statement does not name that column.
    const Select empty = from(regal).where(!exists(from(buch).where(buch.regal_id == regal.lfdnr)));
    EXPECT_EQ(
        store->insertFrom(buch, {{buch.regal_id, regal.lfdnr}, {buch.titel, regal.titel}}, empty),
        std::vector{4});
    EXPECT_EQ(store->insert(buch), 5);
    EXPECT_EQ((*store->find(buch, 4))[buch.level], Zustand::Neu);
}

// A left join on a key finds at most one row, so dropping it cannot change the number of rows. The
// second query names `other`, whose condition names the first join, so both stay. The third joins
// on a column that is no key: three rows for shelf 1 and one for the empty shelf 2 make 4.
TEST_P(QueryTest, AnOuterJoinOnAKeyIsLeftOutWhereNothingNamesIt)
{
    QStringList sent;
    statistics().beforeStatement = [&](const QString& text) {
        if (text.startsWith("SELECT"))
            sent << text;
    };
    const Alias other{regal, "other"};
    const Select books = from(buch)
                             .leftJoin(regal, regal.lfdnr == buch.regal_id)
                             .leftJoin(other, other[regal.lfdnr] == regal.lfdnr);
    EXPECT_EQ(store->records(books, {buch.lfdnr}).size(), 3u);
    EXPECT_EQ(store->records(books.where(other[regal.titel] == "Oben"), {buch.lfdnr}).size(), 3u);
    // The first shelf holds three books, the second none.
    EXPECT_EQ(
        store->records(from(regal).leftJoin(buch, buch.regal_id == regal.lfdnr), {regal.lfdnr})
            .size(),
        4u);
    // The hook refers to the local `sent`, so it has to go before the test returns.
    statistics().beforeStatement = {};
    ASSERT_EQ(sent.size(), 3);
    EXPECT_FALSE(sent[0].contains("JOIN")) << qPrintable(sent[0]);
    EXPECT_EQ(sent[1].count("LEFT JOIN"), 2) << "the later join names the earlier";
    EXPECT_EQ(sent[2].count("LEFT JOIN"), 1) << "a join on another column may give several rows";
}

TEST_P(QueryTest, AViewReadsItsParametersJoinsAndGermanOrder)
{
    Selection selection{.nObjId = 1};
    Cursor cursor(buchv, "buchv", store.get(), selection);
    cursor.requery();
    QStringList titles;
    for (const Row& row : cursor.rows())
        titles << row[buchv.regaltitel] + ':' + row[buch.titel];
    EXPECT_EQ(titles, QStringList({"Oben:abtei [1]*", "Oben:Äbtissin", "Oben:Zaun"}));
    EXPECT_EQ(cursor[buch.geaendert], QDateTime(QDate(2026, 6, 15), QTime(10, 0)));

    // After requery the cursor stands on the first row in German order, "abtei [1]*", which is
    // book 3.
    cursor.set(buch.preis, 7_eur);
    ASSERT_TRUE(cursor.store());
    EXPECT_EQ((*store->find(buch, 3))[buch.preis], 7_eur);
}

} // namespace
} // namespace fondara::library

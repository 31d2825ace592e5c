/*
 * Checks what a store keeps after writing: values fitted to their columns, texts with broken
 * Unicode, keys, nested transactions and the change hook. The tests start from the fixture's rows,
 * the books A, B and C with keys 1 to 3 on shelf 1, and write through `store`. They often read
 * back through `connect()`, or through `storedTitles()`, which shows committed books alone. Where
 * one way of writing has to agree with another, the expected text is taken from a single `insert`
 * and compared with what `insertKeyed` has stored.
 */
#include "store/library_test.h"

namespace fondara::library {
namespace {

/// Draws its keys from the sequence of the books.
struct Heft : Table
{
    // The pair is unique, not `left` alone: (2, 0) and (2, 1) may stand side by side, a second (2,
    // 0) is a duplicate. The call stands in the body because the columns are constructed by then.
    Heft() : Table("heft") { unique({&left, &update}); }
    Column<int> lfdnr = key("lfdnr", "buch");
    // A row goes when its book goes, yet the id is not checked on insert: 999 may stand here
    // without such a book.
    Column<int> left = integer("left").ownedBy(buch);
    Column<int> update = integer("update");
};
const Heft heft;

class WritingTest : public LibraryTest
{
protected:
    // Book 1 is among the fixture's rows, so this throws a StoreError.
    void addDuplicate() { store->insert(buch, {{buch.lfdnr, 1}}); }
    void readTooLargeASum()
    {
        // With one book the sum would still fit; the second already takes it past 64 bits. So the
        // failure comes from a statement that only reads.
        const Money huge = Money::fromScaled(std::numeric_limits<qint64>::max());
        store->value(from(buch), sum(constant(huge)));
    }
};
ON_BOTH_ENGINES(WritingTest);

TEST_P(WritingTest, ValuesComeBackExactlyButFittedToTheirColumns)
{
    // The line break of two characters and the two spaces at the end count as well: a text that is
    // trimmed or normalised on its way would not compare equal.
    const QString memo = "Zeile 1\r\n„Größe“ ' \" ? \\ 😀  ";
    const Money amount = Money::fromScaled(9'007'199'254'740'993); // no double holds it
    // The title is cut to 30 characters, not bytes, as an ä takes two bytes in UTF-8. The weight
    // is rounded to two places, the half away from zero: -1.005 gives -1.01, while a double, which
    // holds slightly less than 1.005, would give -1.00.
    const int key = store->insert(buch, {{buch.titel, QString(40, u'ä')},
                                         {buch.preis, amount},
                                         {buch.gewicht, -1.005_dec},
                                         {buch.datum, QDate(1648, 10, 24)},
                                         {buch.info, memo}});
    const Row row = *connect()->find(buch, key);
    EXPECT_EQ(row[buch.titel], QString(30, u'ä'));
    EXPECT_EQ(row[buch.preis], amount);
    EXPECT_EQ(row[buch.gewicht], -1.01_dec);
    EXPECT_EQ(row[buch.datum], QDate(1648, 10, 24));
    EXPECT_EQ(row[buch.info], memo);
    // Read as they are stored, and one record after another as well.
    const std::vector<QDate> dates{QDate(1, 1, 1), QDate(800, 12, 31), QDate(9999, 12, 31)};
    // Gathers one record per date over the whole loop, so the comparison after it also notices a
    // record that is missing or comes twice.
    std::vector<QDate> streamed;
    for (const QDate date : dates) {
        const int dated = store->insert(buch, {{buch.datum, date}});
        EXPECT_EQ((*connect()->find(buch, dated))[buch.datum], date) << qPrintable(date.toString());
        store->eachRecord(
            from(buch).where(buch.lfdnr == dated), {buch.datum},
            [&](const std::vector<Value>& record) { streamed.push_back(record[0].as<QDate>()); });
    }
    EXPECT_EQ(streamed, dates);

    // The new title is computed from the stored one, so it can be fitted only with the result:
    // "Oben" and " links oben" give 15 characters, of which the column keeps the first 10.
    store->update(regal, 1,
                  {{regal.titel, concat({regal.titel, constant<QString>(" links oben")})}});
    EXPECT_EQ((*store->find(regal, 1))[regal.titel], "Oben links");

    // A row inserted without values holds empty values, not nulls; the date alone has no empty
    // value of its own and stays null.
    const Row blank = *store->find(buch, store->insert(buch));
    for (const Field* field : buch.fields())
        EXPECT_EQ(blank.isNull(*field), field == &buch.datum) << qPrintable(field->name());
}

TEST_P(WritingTest, ALoneSurrogateBecomesAReplacementAndTheRestOfTheTextStays)
{
    // A high surrogate counts as a pair only with a low one right behind it. So `low + high` gives
    // two replacements, and in `high + pair + low` the first high is followed by another high: it
    // is replaced, the pair stays, and the last low is replaced.
    const QString high(QChar(0xD800)), low(QChar(0xDC00)), replacement(QChar::ReplacementCharacter);
    const QString pair = QString::fromUcs4(U"\U0001F600", 1);
    const struct
    {
        QString given, stored;
    } cases[] = {
        {"Bitte " + high + "Ende", "Bitte " + replacement + "Ende"},
        {"Gruß " + low + "Ende", "Gruß " + replacement + "Ende"},
        {"Ende" + high, "Ende" + replacement},
        {low + high + "x", replacement + replacement + "x"},
        {high + pair + low, replacement + pair + replacement},
        {"Gut " + pair + "!", "Gut " + pair + "!"},
    };
    std::vector<Row> rows;
    for (const auto& [given, stored] : cases) {
        const int key = store->insert(buch, {{buch.titel, given}, {buch.info, given}});
        const Row row = *connect()->find(buch, key);
        EXPECT_EQ(row[buch.titel], stored) << qPrintable(stored);
        EXPECT_EQ(row[buch.info], stored) << qPrintable(stored);
        // Searches with the text as given, not as stored: the value in a condition has to be
        // replaced in the same way as the one in the row, or nothing would match.
        EXPECT_EQ(store->count(buch, buch.info == given), 1) << qPrintable(stored);
        rows.push_back(store->newRow(buch, {{buch.lfdnr, 100 + key}, {buch.info, given}}));
    }
    store->insertAll(buch, rows);
    const std::vector<Row> many = connect()->rows(buch, buch.lfdnr > 100);
    ASSERT_EQ(many.size(), std::size(cases));
    // Comparing by index relies on the rows coming back in the order of their keys, which grow
    // with the cases.
    for (std::size_t index = 0; index < many.size(); ++index)
        EXPECT_EQ(many[index][buch.info], cases[index].stored) << index;
}

TEST_P(WritingTest, ManyRowsAtOnceStoreEachTextAsASingleRowDoes)
{
    const QString cases[] = {
        "",
        "Größe € 1",
        QString::fromUtf8("Cafe\xcc\x81 und Re\xcc\x81sume\xcc\x81"), // combining marks
        QString("Null") + QChar::Null + "Ende" + QChar::Null,
        "Ende " + QString(QChar(0xD800)),
        QString(QChar(0xDC00)) + "Anfang",
        QString::fromUcs4(U"Gut \U0001F600!", 7),
        QString(20'000, u'€') + "x", // longer than the room the texts before needed
        "a",
    };
    // What a single insert makes of each text is the measure for the bulk insert below, so nothing
    // has to be spelled out here for the zero characters or the lone surrogates.
    std::vector<QString> stored;
    for (const QString& text : cases) {
        const int key = store->insert(buch, {{buch.info, text}, {buch.titel, text}});
        stored.push_back((*connect()->find(buch, key))[buch.info]);
    }

    // Rows as a reader makes them, whose texts are not fitted, and rows whose fields are set in
    // another order than theirs, the key last.
    std::vector<Row> rows;
    // Keys run from 1000 to 1404, and `key % 9` picks the text: 1000 takes index 1, "Größe € 1".
    // As 9 is odd, a text meets even and odd keys in turn (1000, 1009), so both ways of making a
    // row see it.
    for (int key = 1'000; rows.size() < 405; ++key) { // more than one list of values holds
        const QString& text = cases[size_t(key) % std::size(cases)];
        if (key % 2) {
            // The constructor takes the values in the order of `fields()`, one for each field, so
            // the unused ones need an empty value of the right type.
            std::vector<Value> values;
            for (const Field* field : buch.fields())
                values.push_back(Value::emptyOf(field->type()));
            values[size_t(buch.positionOf(buch.lfdnr))] = key;
            values[size_t(buch.positionOf(buch.info))] = text;
            values[size_t(buch.positionOf(buch.preis))] = 0.01_eur * key;
            rows.emplace_back(buch, std::move(values));
        } else {
            Row row(buch);
            row.set(buch.preis, 0.01_eur * key);
            row.set(buch.info, text);
            row.set(buch.lfdnr, key);
            // Equality must depend on the values alone, not on the order in which they were set.
            Row inOrder(buch);
            inOrder.set(buch.lfdnr, key);
            inOrder.set(buch.info, text);
            inOrder.set(buch.preis, 0.01_eur * key);
            EXPECT_TRUE(row == inOrder) << key;
            EXPECT_EQ(row.key(), key);
            // A field set back to its empty value has to count like one that was never set, so
            // that `emptied` ends up equal to a fresh row. The price is checked before its turn,
            // to show that clearing its neighbours leaves it alone.
            Row emptied = row;
            emptied.set(buch.info, "");
            emptied.set(buch.lfdnr, 0);
            EXPECT_EQ(emptied.key(), 0);
            EXPECT_EQ(emptied[buch.preis], 0.01_eur * key);
            emptied.set(buch.preis, Money());
            EXPECT_TRUE(emptied == Row(buch)) << key;
            // Several values set at once, in any order, as one after another would set them.
            EXPECT_TRUE(Row(buch).with({{buch.info, "x"},
                                        {buch.preis, 0.01_eur * key},
                                        {buch.lfdnr, key},
                                        {buch.info, text}})
                        == row)
                << key;
            // `row` itself is stored below with its key and text, so `with` called on it must
            // return a changed row and leave `row` as it is. The check after it calls `with` on a
            // temporary copy instead.
            Row changed = row;
            changed.set(buch.info, "");
            changed.set(buch.lfdnr, 0);
            changed.set(buch.titel, text);
            EXPECT_TRUE(row.with({{buch.info, ""}, {buch.lfdnr, 0}, {buch.titel, text}}) == changed)
                << key;
            EXPECT_TRUE(Row(row).with({{buch.preis, Money()}, {buch.info, ""}, {buch.lfdnr, 0}})
                        == Row(buch))
                << key;
            rows.push_back(std::move(row));
        }
    }
    store->insertKeyed(buch, rows);
    const std::vector<Row> many = connect()->rows(buch, buch.lfdnr >= 1'000);
    ASSERT_EQ(many.size(), rows.size());
    for (const Row& row : many) {
        const auto at = size_t(row.key()) % std::size(cases);
        EXPECT_EQ(row[buch.info], stored[at]) << row.key();
        EXPECT_EQ(row[buch.preis], 0.01_eur * row.key());
        // No row was given a title, so a text that slipped into the neighbouring column would show
        // here.
        EXPECT_EQ(row[buch.titel], "");
    }
    // One record after another, where the same text comes many times in a row.
    int wrong = 0;
    // Sorting by text first brings the 45 rows of one text together, 405 rows for 9 texts. A
    // reader that carries something over from the record before would be caught at the change to
    // the next text.
    store->eachRecord(
        from(buch).where(buch.lfdnr >= 1'000).orderBy({bytewise(buch.info), buch.lfdnr}),
        {buch.lfdnr, buch.info}, [&](const std::vector<Value>& record) {
            const auto at = size_t(record[0].as<int>()) % std::size(cases);
            wrong += record[1].as<QString>() != stored[at];
        });
    EXPECT_EQ(wrong, 0);
}

TEST_P(WritingTest, AnAmountThatOverflowsIsNotStored)
{
    // The sum is computed by the statement from the stored 10 euros, so the overflow arises there
    // and not in `Money`. The old price has to survive.
    const Money huge = Money::fromScaled(std::numeric_limits<qint64>::max());
    EXPECT_EQ(errorOf([&] {
                  store->update(buch, 1, {{buch.preis, buch.preis + huge}});
              }),
              Kind::Other);
    EXPECT_EQ((*store->find(buch, 1))[buch.preis], 10_eur);
}

TEST_P(WritingTest, NoKeyIsGivenOutTwiceEvenAcrossTablesThatShareASequence)
{
    // The highest key left is 2, but 3 has been given out before, so the next is 4, even after
    // `compact`. `heft` then draws 5 from the same sequence.
    store->remove(buch, 3);
    store->compact();
    EXPECT_EQ(connect()->insert(buch), 4);
    EXPECT_EQ(store->insert(heft), 5);
    // A key given by hand moves the sequence forward but not back: after 20 and then 10 the next
    // one is 21, and 500 rows end at 520.
    EXPECT_EQ(store->insert(buch, {{buch.lfdnr, 20}}), 20);
    EXPECT_EQ(store->insert(buch, {{buch.lfdnr, 10}}), 10);

    const std::vector<int> keys = store->insertAll(buch, std::vector(500, store->newRow(buch)));
    EXPECT_EQ(keys.front(), 21);
    EXPECT_EQ(keys.back(), 520);
    EXPECT_EQ(store->count(buch, buch.lfdnr > 20), 500);
}

TEST_P(WritingTest, ManyRowsAtOnceKeepEveryValue)
{
    // These texts look like syntax: the bare word NULL and braces mean something in a PostgreSQL
    // array, while `?`, `$1` and `:x` resemble placeholders. They must arrive as plain text.
    const QStringList texts{"", "NULL", " {a,b} ", "O'Neil \"?\" \\", "\\\"\r\nÄ€ $1 :x"};
    std::vector<Row> rows;
    for (int key = 101; key <= 400; ++key) {
        rows.push_back(store->newRow(buch, {{buch.lfdnr, key},
                                            {buch.info, texts[key % texts.size()]},
                                            {buch.preis, -90'000'000'000.01_eur * key},
                                            {buch.gewicht, 0.25_dec * key},
                                            {buch.standard, key % 2 == 0},
                                            {buch.datum, key % 3 ? QDate(2024, 2, 29) : QDate()}}));
    }
    store->insertAll(buch, rows);
    EXPECT_TRUE(store->rows(buch, buch.lfdnr > 100) == rows);

    // A key that is taken fails them all, as one statement, and the rows before stay.
    rows.clear();
    // The 200 rows before key 1200 are valid, but in its place comes 150, stored above. None of
    // the 301 may stay, and the sequence must not follow them: the next key is 401, not 1301.
    for (int key = 1000; key <= 1300; ++key)
        rows.push_back(store->newRow(buch, {{buch.lfdnr, key == 1200 ? 150 : key}}));
    const int before = store->count(buch);
    EXPECT_EQ(errorOf([&] { store->insertAll(buch, rows); }), Kind::Duplicate);
    EXPECT_EQ(store->count(buch), before);
    EXPECT_EQ(store->insert(buch), 401) << "the keys move on from the rows that are stored";
}

TEST_P(WritingTest, ManyRowsAtOnceKeepAValueThatTheRowsBeforeHeldOrChanged)
{
    // Each value holds for a run of rows longer than a step of them, then changes, or comes back;
    // among the texts one that takes the long way, beside texts of its kind that change each row.
    const QString odd = "Ende " + QString(QChar(0xD800));
    const QString runs[] = {"Kirche", odd, "", odd, "Kirche", "Turm"};
    std::vector<QString> stored;
    // Four different texts are enough, as runs 3 and 4 repeat earlier ones; `storedOf` finds the
    // result for a text again.
    for (const QString& text : {runs[0], runs[1], runs[2], runs[5]}) {
        const int key = store->insert(buch, {{buch.info, text}});
        stored.push_back((*connect()->find(buch, key))[buch.info]);
    }
    const auto storedOf = [&](const QString& text) {
        return text == runs[0]  ? stored[0]
               : text == odd    ? stored[1]
               : text.isEmpty() ? stored[2]
                                : stored[3];
    };
    std::vector<Row> rows;
    for (int key = 1'000; key < 1'300; ++key) {
        std::vector<Value> values;
        for (const Field* field : buch.fields())
            values.push_back(Value::emptyOf(field->type()));
        // Runs are 37 rows long: keys 1000 to 1036 hold "Kirche", 1037 to 1073 the odd text, and
        // "Kirche" comes back at 1148. Price and date follow the run by 2 and by 3, so the columns
        // do not all change at the same rows.
        const size_t run = size_t(key - 1'000) / 37;
        values[size_t(buch.positionOf(buch.lfdnr))] = key;
        values[size_t(buch.positionOf(buch.info))] = runs[run % std::size(runs)];
        values[size_t(buch.positionOf(buch.titel))] = QString::number(key) + QChar(0xDC00);
        values[size_t(buch.positionOf(buch.preis))] = 0.01_eur * int(run % 2);
        values[size_t(buch.positionOf(buch.datum))] = run % 3 ? QDate(2024, 2, 29) : QDate();
        rows.emplace_back(buch, std::move(values));
    }
    store->insertKeyed(buch, rows);
    const std::vector<Row> many = connect()->rows(buch, buch.lfdnr >= 1'000);
    ASSERT_EQ(many.size(), rows.size());
    for (size_t n = 0; n < many.size(); ++n) {
        const Row& given = rows[n];
        EXPECT_EQ(many[n].key(), given.key());
        EXPECT_EQ(many[n][buch.info], storedOf(given[buch.info])) << given.key();
        // These rows were built without fitting, so the expected title, with its lone surrogate,
        // has to be fitted before it is compared.
        EXPECT_EQ(many[n][buch.titel], buch.titel.fitted(given.value(buch.titel)).as<QString>())
            << given.key();
        EXPECT_EQ(many[n][buch.preis], given[buch.preis]) << given.key();
        EXPECT_EQ(many[n][buch.datum], given[buch.datum]) << given.key();
    }
}

TEST_P(WritingTest, RowsGivenOneByOneAreStoredAsTheyComeOrNotAtAll)
{
    constexpr int count = 6'000; // more than a server takes in one array
    const auto textOf = [](int n) { return n % 2 ? QString() : "Band " + QString::number(n); };
    const auto dateOf = [](int n) { return n % 3 ? QDate(2024, 2, 29) : QDate(); };
    Row row = store->newRow(buch);
    int n = 0;
    // Makes a source that hands out the same `row` again and again, refilled, and ends with
    // nullptr. The receiver therefore has to take over the values before it asks for the next row.
    // `n` is shared with the test, but `last` is copied, because the outer call has ended by the
    // time the source runs.
    const auto rowsUpTo = [&](int last) {
        return [&, last]() -> const Row* {
            if (n == count)
                return nullptr;
            if (++n == last)
                throw std::runtime_error("broken off");
            row.set(buch.lfdnr, 2'000 + n);
            row.set(buch.info, textOf(n));
            row.set(buch.preis, 0.01_eur * n);
            row.set(buch.datum, dateOf(n));
            return &row;
        };
    };
    // The key is stored though it is not named here; a field that is neither, such as the weight,
    // gets its empty value.
    const std::vector<const Field*> named{&buch.info, &buch.preis, &buch.datum};
    const int before = store->count(buch);
    // Breaks off after 5'499 rows, past the size of one array, so rows that were already sent have
    // to be taken back too.
    EXPECT_THROW(store->insertKeyedEach(buch, named, rowsUpTo(5'500)), std::runtime_error);
    EXPECT_EQ(store->count(buch), before);

    // The broken run left `n` at 5'500; without this the second would supply only the last 500
    // rows. A `last` of 0 is never reached, as `n` is raised before it is compared.
    n = 0;
    store->insertKeyedEach(buch, named, rowsUpTo(0));
    const std::vector<Row> stored = store->rows(buch, buch.lfdnr > 2'000);
    ASSERT_EQ(stored.size(), size_t(count));
    int wrong = 0;
    for (int at = 1; at <= count; ++at) {
        const Row& got = stored[size_t(at - 1)];
        wrong += got.key() != 2'000 + at || got[buch.info] != textOf(at)
                 || got[buch.preis] != 0.01_eur * at || got[buch.datum] != dateOf(at)
                 || got[buch.gewicht] != Decimal();
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(store->insert(buch), 2'000 + count + 1) << "the keys move on from the rows stored";
}

TEST_P(WritingTest, OwnedRowsGoWithTheirOwnerAndDanglingIdsAreLegal)
{
    store->insert(heft, {{heft.left, 2}});
    store->insert(heft, {{heft.left, 999}});
    // Both rows leave `update` at its empty value, so the pair is the same; the row with 999
    // differs in `left` and passed.
    EXPECT_EQ(errorOf([&] { store->insert(heft, {{heft.left, 2}}); }), Kind::Duplicate);
    addBook("lose");

    // The result counts the shelf alone, although its three books go with it and, one level
    // further, the `heft` row of book 2.
    EXPECT_EQ(store->remove(regal, 1), 1);
    EXPECT_EQ(storedTitles(), "lose");
    EXPECT_EQ(store->values(from(heft), heft.left), std::vector{999});
}

TEST_P(WritingTest, AnInnerTransactionFailsAloneAndAnOuterOneTakesAllWithIt)
{
    store->transaction([&] {
        addBook("D");
        // A refusal gives false and an exception passes through, but either undoes only its own
        // level: D before it and E after it are kept.
        EXPECT_FALSE(store->transaction([&]() -> Outcome { return addBook("x"), refuse("nein"); }));
        EXPECT_THROW(store->transaction([&] { addBook("y"), addDuplicate(); }), StoreError);
        store->transaction([&] { addBook("E"); });
        // Still the old titles, although E's level has ended: nothing is visible outside before
        // the outermost level commits.
        EXPECT_EQ(storedTitles(), "A B C");
    });
    EXPECT_EQ(storedTitles(), "A B C D E");

    const auto failsLate = [&] {
        store->transaction([&] { addBook("z"); });
        throw std::runtime_error("zu spät");
    };
    EXPECT_THROW(store->transaction(failsLate), std::runtime_error);
    EXPECT_EQ(storedTitles(), "A B C D E");
}

TEST_P(WritingTest, WhatWaitsForTheCommitRunsAfterItAndNotForALevelThatFailed)
{
    QStringList done;
    const auto note = [&](const QString& what) {
        // `what` is copied, because the action may run long after `note` has returned.
        store->onCommit([&done, what] { done << what; });
    };
    store->transaction([&] {
        note("a");
        EXPECT_FALSE(store->transaction([&]() -> Outcome { return note("x"), refuse("nein"); }));
        store->transaction([&] { note("b"); });
        // The level of "b" has succeeded, yet its action waits for the outermost commit.
        EXPECT_EQ(done, QStringList());
    });
    EXPECT_EQ(done, QStringList({"a", "b"}));
    EXPECT_THROW(store->transaction([&] { note("y"), addDuplicate(); }), StoreError);
    note("c"); // at once, as no transaction is open
    EXPECT_EQ(done, QStringList({"a", "b", "c"}));
}

// Savepoints are not released: a level that fails goes back to its own start, past what the
// levels inside it have committed, and no further.
TEST_P(WritingTest, ANestedTransactionFailsWithAllThatItsOwnLevelsHaveDone)
{
    store->transaction([&] {
        addBook("D");
        EXPECT_FALSE(store->transaction([&]() -> Outcome {
            store->transaction([&] { addBook("x"); });
            store->transaction([&] { store->transaction([&] { addBook("y"); }); });
            return refuse("nein");
        }));
        store->transaction([&] { addBook("E"); });
        EXPECT_THROW(store->transaction([&] {
            store->transaction([&] { addBook("z"); });
            addDuplicate();
        }),
                     StoreError);
    });
    EXPECT_EQ(storedTitles(), "A B C D E");
}

TEST_P(WritingTest, ATransactionCannotCommitOverAFailureThatSomebodySwallowed)
{
    // `errorOf` catches the failure, so the work looks successful to the transaction around it,
    // which must throw at its end all the same. A failed read counts like a failed write, and an
    // inner transaction started after the failure must not wipe it out. The case with the hook
    // comes last, because the hook stays set and would run in the cases after it.
    const std::vector<std::function<void()>> swallowers{
        [&] { errorOf([&] { addDuplicate(); }); },
        [&] { errorOf([&] { readTooLargeASum(); }); },
        [&] {
            errorOf([&] { addDuplicate(); });
            errorOf([&] { store->transaction([&] { addBook("y"); }); });
        },
        [&] {
            store->setChangeHook([&](const auto&) { errorOf([&] { addDuplicate(); }); });
            addBook("y");
        },
    };
    for (const auto& swallow : swallowers) {
        SCOPED_TRACE(&swallow - swallowers.data());
        EXPECT_THROW(store->transaction([&] { addBook("x"), swallow(); }), StoreError);
        EXPECT_EQ(storedTitles(), "A B C");
    }
}

TEST_P(WritingTest, TheHookSeesWhatIsStoredAndStandsOrFallsWithIt)
{
    QStringList seen;
    store->setChangeHook([&](const std::vector<Change>& changes) {
        for (const Change& change : changes) {
            // Indexed by the number of the kind, so the order has to match that of the
            // enumeration.
            const QStringList kinds{"insert", "update", "delete"};
            seen << QString("%1 %2 %3")
                        .arg(kinds[int(change.kind)], change.table->name())
                        .arg(change.keys.size());
        }
        // The hook writes in the same transaction. That one row is left at the end shows that it
        // ran once for all the changes, and not again for its own insert.
        store->insert(heft, {{heft.update, int(seen.size())}});
    });
    store->transaction([&] {
        addBook("D");
        (void)store->transaction([&]() -> Outcome { return addBook("x"), refuse("nein"); });
        store->update(buch, buch.lfdnr < 3, {{buch.preis, 1_eur}});
        store->update(buch, 999, {{buch.preis, 1_eur}});
        store->remove(regal, 1);
        // Holds until the end of the block, so E alone goes unrecorded; placed further up it would
        // hide the changes before it as well.
        const Store::Unrecorded quietly(*store);
        addBook("E");
    });
    // The refused "x" and the update of book 999, which matches nothing, leave no entry. The books
    // that went with their shelf are reported after it.
    EXPECT_EQ(seen,
              QStringList({"insert buch 1", "update buch 2", "delete regal 1", "delete buch 3"}));
    EXPECT_EQ(connect()->count(heft), 1);

    store->setChangeHook([](const auto&) { throw std::runtime_error("kein Protokoll"); });
    // An exception from the hook takes the change itself with it, and reaches the caller with its
    // own type.
    EXPECT_THROW(addBook("y"), std::runtime_error);
    EXPECT_EQ(storedTitles(), "D E");
}

} // namespace
} // namespace fondara::library

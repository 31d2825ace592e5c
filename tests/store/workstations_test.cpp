/*
 * Checks how several connections to one store affect each other through conflicting edits,
 * transactions, named locks and waiting. Where separate processes matter, a child program does its
 * part, reports a line and waits, so the parent fixes the order of the steps. The other tests open
 * a second connection in their own process.
 */
#include "store/library_test.h"
#include "support/child_process.h"

#include <QTest>

namespace fondara::library {
namespace {

using namespace std::chrono_literals;

using WorkstationsTest = LibraryTest;
ON_BOTH_ENGINES(WorkstationsTest);

CHILD_PROGRAM(editFirstBook)
{
    const auto store = Store::open(toLocation(arguments[0]), Place::Data);
    const Selection selection{.nObjId = 1};
    Cursor cursor(buchv, "buchv", store.get(), selection);
    cursor.requery();
    cursor.set(buch.titel, arguments[1]);
    // The parent lets neither child store until both have read "A", so the second to store meets a
    // changed title.
    tellParent("edited");
    waitForParent();
    tellParent(cursor.store().isConflict() ? "conflict" : "stored");
}

TEST_P(WorkstationsTest, OfTwoProcessesThatChangeOneFieldExactlyOneWins)
{
    ChildProcess left("editFirstBook", {toArgument(location), "links"});
    ChildProcess right("editFirstBook", {toArgument(location), "rechts"});
    ASSERT_EQ(left.readLine(), "edited");
    ASSERT_EQ(right.readLine(), "edited");
    left.writeLine();
    right.writeLine();

    const bool leftWon = left.readLine() == "stored";
    EXPECT_EQ(right.readLine(), leftWon ? "conflict" : "stored");
    EXPECT_EQ(storedTitles(), leftWon ? "links B C" : "rechts B C");
}

CHILD_PROGRAM(countUp)
{
    const auto store = Store::open(toLocation(arguments[0]), Place::Data);
    tellParent("ready");
    waitForParent();
    for (int round = 0; round < 40; ++round) {
        // `seen` has to be read inside the transaction. If both processes saw 5 and wrote 6, one
        // round would be lost.
        store->transaction([&] {
            const Money seen = (*store->find(regal, 1))[regal.wert];
            store->insert(buch);
            store->update(regal, 1, {{regal.wert, seen + 1_eur}});
        });
    }
}

TEST_P(WorkstationsTest, WhatATransactionReadStillHoldsWhenItCommits)
{
    const QStringList arguments{toArgument(location)};
    ChildProcess children[] = {ChildProcess("countUp", arguments),
                               ChildProcess("countUp", arguments)};
    for (ChildProcess& child : children)
        ASSERT_EQ(child.readLine(), "ready");
    for (ChildProcess& child : children)
        child.writeLine();
    for (ChildProcess& child : children)
        EXPECT_EQ(child.exitCode(), 0);
    // Two children with 40 rounds each add 1_eur per round, hence 80. Each round also adds a book
    // to the fixture's three, hence 83.
    EXPECT_EQ((*store->find(regal, 1))[regal.wert], 80_eur);
    EXPECT_EQ(store->count(buch), 83);
}

CHILD_PROGRAM(stopInsideATransaction)
{
    const auto store = Store::open(toLocation(arguments[0]), Place::Data);
    const Lock lock = store->tryLock("AP 1");
    store->transaction([&] {
        store->remove(regal, 1);
        // Sent from inside the transaction, so the parent acts while the removal is uncommitted
        // and the lock is held. The parent never answers; it kills the child at this point.
        tellParent(lock ? "holding" : "refused");
        waitForParent();
    });
}

TEST_P(WorkstationsTest, AKilledProcessFreesItsLockAndLeavesNothingHalfWritten)
{
    ChildProcess child("stopInsideATransaction", {toArgument(location)});
    ASSERT_EQ(child.readLine(), "holding");
    EXPECT_TRUE(store->isLockedByOther("AP 1"));
    EXPECT_FALSE(store->tryLock("AP 1"));
    EXPECT_TRUE(store->tryLock("AP 2"));

    child.kill();
    // A server needs a moment to notice.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store->isLockedByOther("AP 1"); }, 60'000));
    EXPECT_TRUE(store->tryLock("AP 1"));
    addBook("D");
    EXPECT_EQ(storedTitles(), "A B C D");
}

TEST_P(WorkstationsTest, ALockLastsAsLongAsItsLastCopyAndOnlyInItsOwnStore)
{
    const auto other = connect();
    // Taking the same lock twice in one store succeeds. Others get the name only when both copies
    // are gone.
    Lock first = store->tryLock("x");
    Lock second = store->tryLock("x");
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(store->isLockedByOther("x"));
    EXPECT_TRUE(Store::create(newLocation(), Place::Data)->tryLock("x"));
    first.reset();
    EXPECT_FALSE(other->tryLock("x"));
    second.reset();
    EXPECT_TRUE(other->tryLock("x"));

    // A store that is closed frees its locks at once, even while a copy of one lives on.
    auto closing = connect();
    const Lock outliving = closing->tryLock("y");
    ASSERT_TRUE(outliving);
    closing.reset();
    EXPECT_TRUE(other->tryLock("y"));
}

TEST_P(WorkstationsTest, ALockThatEndsInsideAFailedTransactionIsFree)
{
    const auto failing = [&] {
        const Lock lock = store->tryLock("x");
        // Key 1 is taken, so the insert fails and unwinding releases the lock inside the failed
        // transaction. PostgreSQL refuses further statements there until the rollback, and the
        // lock must come free even so.
        store->insert(buch, {{buch.lfdnr, 1}});
    };
    EXPECT_THROW(store->transaction(failing), StoreError);
    EXPECT_FALSE(connect()->isLockedByOther("x"));
}

TEST_P(WorkstationsTest, AWriterWaitsOnlyUpToItsLimitAndAReaderNotAtAll)
{
    const auto other = connect();
    other->setWaitLimit(50ms);
    store->transaction([&] {
        addBook("D");
        // `store` has written but not committed, so the other writer gives up after 50 ms, while
        // the reader sees the three committed books without "D".
        EXPECT_EQ(errorOf([&] { other->insert(buch, {{buch.titel, "x"}}); }), Kind::Busy);
        EXPECT_EQ(other->count(buch), 3);
    });
    other->insert(buch, {{buch.titel, "E"}});
    EXPECT_EQ(storedTitles(), "A B C D E");
}

} // namespace
} // namespace fondara::library

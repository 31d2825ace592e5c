/*
 * Exercises Cursor, which holds rows read from the store together with the edits made to them. On
 * the view, set, append and remove stay in a buffer until store() writes them as a whole, whereas
 * insert and erase reach the store at once. shown() gives the cursor's side and storedTitles() the
 * table's, and comparing the two tells where an edit has arrived. A further connection from
 * connect() plays another user who changes the same rows.
 */
#include "store/library_test.h"

namespace fondara::library {
namespace {

class CursorTest : public LibraryTest
{
protected:
    // The members declared below are already constructed when this body runs. Reading here puts
    // each test on the first of the rows A, B and C.
    CursorTest() { cursor.requery(); }

    QString shown() const { return titles(cursor.rows()); }

    /// Changes "A" to "A2", deletes "B", and appends "D" and "E".
    void editSeveralRows()
    {
        cursor.first();
        cursor.set(buch.titel, "A2");
        cursor.next();
        cursor.remove();
        // append makes the new row current, so the cursor is left on E.
        for (const char* titel : {"D", "E"})
            cursor.append({{buch.regal_id, 1}, {buch.titel, titel}});
    }

    // Declared before the cursor, which is built from it and reads it again at each requery; a
    // test can therefore change the parameters here.
    Selection selection{.nSbId = 7, .nObjId = 1};
    Cursor cursor{buchv, "buchv", store.get(), selection};
};
ON_BOTH_ENGINES(CursorTest);

TEST_P(CursorTest, WithoutACurrentRowFieldsReadEmptyAndCannotBeSet)
{
    // Stepping back from the first row leaves the cursor before the start, without a current row,
    // and next() then returns to A.
    EXPECT_FALSE(cursor.previous());
    EXPECT_EQ(cursor[buch.titel], "");
    EXPECT_TRUE(cursor.next());
    EXPECT_EQ(cursor[buch.titel], "A");

    // A failed search leaves the cursor behind the last row, which is why previous() then reaches
    // C.
    EXPECT_FALSE(cursor.locate(buch.titel == "Z"));
    EXPECT_EQ(cursor.key(), 0);
    EXPECT_THROW(cursor.set(buch.titel, "X"), std::logic_error);
    EXPECT_TRUE(cursor.previous());
    EXPECT_EQ(cursor[buch.titel], "C");
}

TEST_P(CursorTest, FilterOrderAndBufferOutlastRereadingAndParametersCountOnlyThen)
{
    cursor.setOrder({descending(buch.titel)});
    cursor.setFilter(buch.titel != "B");
    // Sorting and filtering keep the current row: A is now last but still current.
    EXPECT_EQ(cursor[buch.titel], "A");
    cursor.set(buch.preis, 1_eur);

    store->insert(buch, {{buch.regal_id, 1}, {buch.titel, "ä"}});
    store->update(buch, 1, {{buch.info, "neu"}});
    // Takes over the new row and the changed info, but keeps the price that is not stored yet.
    EXPECT_TRUE(cursor.requeryInPlace());
    EXPECT_EQ(shown(), "C ä A");
    EXPECT_EQ(cursor[buch.preis], 1_eur);
    EXPECT_EQ(cursor[buch.info], "neu");
    // Bytewise, "ä" comes after all plain letters; in the language order used before, it stands
    // next to A.
    cursor.setOrder({bytewise(buch.titel)});
    EXPECT_EQ(shown(), "A C ä");

    selection.nObjId = 2;
    // Reading a single row again does not apply the changed parameter. Only the requery does, and
    // it finds nothing for object 2.
    cursor.refreshRow(3);
    EXPECT_EQ(shown(), "A C ä");
    EXPECT_FALSE(cursor.requeryInPlace());
    EXPECT_TRUE(cursor.isEmpty());
}

TEST_P(CursorTest, RowsAreArrangedUntilOneChangesComesOrIsExempt)
{
    EXPECT_TRUE(cursor.isArranged());
    const std::vector<std::pair<const char*, std::function<void()>>> steps{
        {"set", [&] { cursor.set(buch.titel, "Z"); }},
        {"append",
         [&] {
             cursor.append({{buch.regal_id, 1}, {buch.titel, "D"}});
         }},
        {"exempt", [&] { cursor.exemptFromFilter(1); }},
        {"insert",
         [&] {
             cursor.insert({{buch.regal_id, 1}, {buch.titel, "E"}});
         }},
    };
    for (const auto& [name, step] : steps) {
        step();
        EXPECT_FALSE(cursor.isArranged()) << name;
        // Setting the filter arranges the rows again, so each step starts from an arranged cursor.
        cursor.setFilter(buch.titel != "B");
        EXPECT_TRUE(cursor.isArranged()) << name;
    }
}

TEST_P(CursorTest, TheBufferIsStoredAsAWholeAndNewRowsGetTheirKeys)
{
    editSeveralRows();
    EXPECT_EQ(cursor.rowState(), EditState::Appended);
    // rowState speaks of the current row E, bufferState of the whole buffer, where the deletion
    // outweighs the change and the two new rows.
    EXPECT_EQ(cursor.bufferState(), EditState::Deleted);
    EXPECT_EQ(storedTitles(), "A B C");

    ASSERT_TRUE(cursor.store());
    EXPECT_EQ(storedTitles(), "A2 C D E");
    EXPECT_EQ(shown(), "A2 C D E");
    EXPECT_FALSE(cursor.hasChanges());
    EXPECT_EQ(cursor.key(), 5);
    // The appended row never named sb_id; the 7 comes from nSbId in the selection.
    EXPECT_EQ((*store->find(buch, 5))[buch.sb_id], 7);
}

TEST_P(CursorTest, RevertBringsBackWhatWasRead)
{
    editSeveralRows();
    cursor.first();
    EXPECT_TRUE(cursor.isChanged(buch.titel));
    EXPECT_FALSE(cursor.isChanged(buch.preis));
    EXPECT_EQ(cursor.storedRow()[buch.titel], "A");

    cursor.revert();
    EXPECT_EQ(shown(), "A B C");
    cursor.set(buch.titel, "X");
    // Trailing blanks do not count, so "A " equals the "A" that was read and the change cancels
    // itself.
    cursor.set(buch.titel, "A ");
    EXPECT_FALSE(cursor.hasChanges());
}

TEST_P(CursorTest, OnlyTheSameFieldIsAConflictAndItStoresNothingUntilForced)
{
    cursor.set(buch.datum, QDate(2026, 1, 2));
    // The other user changes the price and the cursor only the date, so both edits can stand.
    connect()->update(buch, 1, {{buch.preis, 99_eur}});
    ASSERT_TRUE(cursor.store());

    editSeveralRows();
    connect()->update(buch, 1, {{buch.titel, "fremd"}});
    EXPECT_TRUE(cursor.store().isConflict());
    // The conflict is judged against the value first read. If the requery replaced that value by
    // "fremd", the next store would overwrite it unnoticed.
    cursor.requery();
    EXPECT_TRUE(cursor.store().isConflict()) << "reading again must not hide the conflict";
    // One conflict holds back the whole buffer: B is still there, and D and E are not.
    EXPECT_EQ(storedTitles(), "fremd B C");

    ASSERT_TRUE(cursor.store(Cursor::Overwrite::Yes));
    EXPECT_EQ(storedTitles(), "A2 C D E");
    // Even when forced, only the cursor's own fields are written, so the other user's price
    // survives.
    EXPECT_EQ((*store->find(buch, 1))[buch.preis], 99_eur);
}

TEST_P(CursorTest, AnEmptyDateThatAnotherFilledIsAConflict)
{
    cursor.set(buch.datum, QDate(2026, 1, 2));
    connect()->update(buch, 1, {{buch.datum, QDate(2026, 3, 4)}});
    // An empty date is a value like any other in the comparison: empty when read and filled now
    // means that somebody changed it.
    EXPECT_TRUE(cursor.store().isConflict());
}

TEST_P(CursorTest, ARowThatAnotherDeletedCannotBeForced)
{
    editSeveralRows();
    connect()->remove(buch, 1);
    // Overwriting needs a row to write to, so force does not help here, and the rest of the buffer
    // is not stored either.
    const Outcome outcome = cursor.store(Cursor::Overwrite::Yes);
    EXPECT_TRUE(outcome.isConflict());
    EXPECT_TRUE(outcome.message().contains("gelöscht"));
    EXPECT_EQ(storedTitles(), "B C");
    EXPECT_EQ(shown(), "A2 C D E");
}

TEST_P(CursorTest, AFailureIsNoConflictAndKeepsTheBuffer)
{
    editSeveralRows();
    // The current row is E, and number 3 already belongs to C. This surfaces as an exception, not
    // as an Outcome with a conflict.
    cursor.set(buch.lfdnr, 3);
    EXPECT_EQ(errorOf([&] { (void)cursor.store(); }), Kind::Duplicate);
    EXPECT_EQ(storedTitles(), "A B C");

    // With 0 the row gets a number from the store again, and the kept buffer can be stored.
    cursor.set(buch.lfdnr, 0);
    ASSERT_TRUE(cursor.store());
    EXPECT_EQ(storedTitles(), "A2 C D E");
}

TEST_P(CursorTest, TheBufferComesBackWhenTheTransactionAroundItFails)
{
    editSeveralRows();
    EXPECT_FALSE(store->transaction([&]() -> Outcome {
        // Succeeds inside the transaction, so the cursor already considers its rows stored when
        // the refusal undoes everything.
        EXPECT_TRUE(cursor.store());
        cursor.insert({{buch.regal_id, 1}, {buch.titel, "F"}});
        cursor.erase(3);
        return refuse("doch nicht");
    }));
    EXPECT_EQ(storedTitles(), "A B C");
    // The cursor is rolled back along with the store: F is gone, C is back, and the earlier edits
    // are pending again.
    EXPECT_EQ(shown(), "A2 C D E");
    EXPECT_EQ(cursor.rowState(), EditState::Appended);

    ASSERT_TRUE(cursor.store());
    EXPECT_EQ(storedTitles(), "A2 C D E");
}

TEST_P(CursorTest, InsertAndEraseActAtOnceAndLeaveTheBufferAlone)
{
    cursor.set(buch.titel, "A2");
    EXPECT_EQ(cursor.insert({{buch.regal_id, 1}, {buch.titel, "D"}}), 4);
    // The new row is read back through the view, which supplies the joined shelf title.
    EXPECT_EQ(cursor[buchv.regaltitel], "Oben");
    cursor.erase(2);
    // The store still has "A", because neither call flushed the pending "A2".
    EXPECT_EQ(storedTitles(), "A C D");
    EXPECT_EQ(shown(), "A2 C D");
    EXPECT_EQ(cursor.key(), 4);
}

TEST_P(CursorTest, ACursorOnATableWritesThrough)
{
    // Opened on the table itself and not on the view, so set, append and remove write immediately
    // and nothing remains to be stored.
    Cursor table(buch, "buch", store.get(), selection);
    table.requery();
    table.set(buch.titel, "A2");
    table.append({{buch.titel, "D"}});
    EXPECT_EQ(table.key(), 4);
    table.locateKey(2);
    table.remove();
    EXPECT_EQ(storedTitles(), "A2 C D");

    connect()->remove(buch, 3);
    EXPECT_THROW(table.set(buch.titel, "C2"), StoreError);
    // The failed write also drops the row that no longer exists from the cursor.
    EXPECT_EQ(titles(table.rows()), "A2 D");
    EXPECT_FALSE(table.hasChanges());
}

TEST_P(CursorTest, RefreshingRowsKeepsPlaceMarksAndBuffer)
{
    cursor.locateKey(2);
    cursor.set({{buchv.marker, true}, {buch.info, "getippt"}});
    store->remove(buch, 1);
    store->update(buch, Predicate(), {{buch.preis, 5_eur}});
    const int added = store->insert(buch, {{buch.regal_id, 1}, {buch.titel, "D"}});
    const int elsewhere = store->insert(buch, {{buch.regal_id, 2}, {buch.titel, "E"}});

    // Each number meets a different case: 1 was deleted and disappears, 2 is updated under its
    // pending edit, the added row appears, and the one on shelf 2 does not belong to the
    // selection.
    cursor.refreshRows({1, 2, added, elsewhere});
    EXPECT_EQ(shown(), "B C D");
    EXPECT_EQ(cursor.key(), 2);
    EXPECT_EQ(cursor[buch.preis], 5_eur);
    EXPECT_EQ(cursor[buch.info], "getippt");
    EXPECT_TRUE(cursor[buchv.marker]);
    EXPECT_EQ((*cursor.findKey(3))[buch.preis], 10_eur) << "it was not asked for";
}

TEST_P(CursorTest, WorkAndJoinedColumnsAreNeverAChange)
{
    // The marker exists only in the cursor and the shelf title belongs to the joined table, so
    // neither can be written to buch.
    cursor.setAll({{buchv.marker, true}, {buchv.regaltitel, "Unten"}});
    EXPECT_FALSE(cursor.hasChanges());
    cursor.set(buch.preis, 1_eur);
    ASSERT_TRUE(cursor.store());
    EXPECT_TRUE(cursor[buchv.marker]);

    // Storing left the marker alone, but a full requery resets both columns to what the view
    // delivers.
    cursor.requery();
    EXPECT_FALSE(cursor[buchv.marker]);
    EXPECT_EQ(cursor[buchv.regaltitel], "Oben");
}

TEST_P(CursorTest, AWorkspaceSharesCursorsByAlias)
{
    Workspace workspace(selection);
    workspace.attach(Place::Data, connect());
    Cursor& shared = workspace.open(buchv);
    shared.last();
    // Aliases are compared without regard to case, and the first open used the view's name as
    // alias.
    EXPECT_EQ(&workspace.open(buchv, "BUCHV"), &shared);
    // A second alias gets its own cursor with its own position, here on row 1 while the shared one
    // is on row 3.
    EXPECT_EQ(workspace.open(buchv, "zweite").key(), 1);
    EXPECT_EQ(shared.key(), 3);

    shared.set(buch.titel, "C2");
    workspace.select(&shared);
    // Attaching the place again closes its cursors and discards the pending "C2", so the reference
    // shared must not be used from here on.
    workspace.attach(Place::Data, connect());
    EXPECT_EQ(workspace.selected(), nullptr);
    EXPECT_EQ(workspace.find("zweite"), nullptr);
    EXPECT_EQ(titles(workspace.open(buchv).rows()), "A B C");
}

} // namespace
} // namespace fondara::library

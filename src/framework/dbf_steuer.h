#pragma once

#include "framework/base_form.h"

namespace fondara {

/// The record controller of a data form: it moves through, creates, copies, saves, reverts and
/// deletes the rows of one cursor at a time. The toolbar and the menu call its actions. A form
/// replaces one by overriding it, and can still call the one here.
///
/// A new row is stored at once, so that it has its key. It stays unconfirmed, in the state
/// EditState::Appended, until it is saved; reverting deletes it again.
class DbfSteuer
{
public:
    virtual ~DbfSteuer() = default;

    /// The cursor that the actions work on; none at first.
    Cursor* tabelle() const { return m_tabelle; }
    void setTabelle(Cursor& cursor);
    /// Makes it the selected cursor; false when there is none.
    bool setAlias();

    /// The control that gets the focus when a row has been created, by name.
    QString focusSetzenAuf;
    /// Above 0: the key of the row to show after the next deletion.
    int iLastId = 0;

    /// Covers every buffered row of the table and of all cursors that this form's controls edited.
    EditState iSetState() const;
    bool isNew() const { return m_newRow.has_value(); }
    /// The cursor of the unconfirmed new row, and its key; null and 0 without one.
    Cursor* newRowCursor() const { return m_newRow ? m_newRow->cursor : nullptr; }
    int newRowKey() const { return m_newRow ? m_newRow->key : 0; }
    /// For a form that has stored a new row itself.
    void markNew(Cursor& cursor, int key);
    /// For a change that no buffer shows.
    void markChanged() { m_isMarkedChanged = true; }
    /// For a form that has stored or discarded everything itself.
    void markSettled();
    /// Lets saving, reverting and the save question cover this cursor as well.
    void alsoEdits(Cursor& cursor);

    /// Tells when first, prev, next or last has moved a cursor.
    Notifier<const Cursor&>& moved() { return m_moved; }

    // The actions. Those that give a bool give false when they did not do their work, and have
    // then told the clerk why.

    virtual bool first();
    virtual bool prev();
    virtual bool next();
    virtual bool last();
    virtual bool newRecord();
    virtual void copy();
    virtual bool save();
    virtual void revert(bool mitMeldung = true);
    /// Does not refresh the form.
    virtual bool deleteRecord(bool mitMeldung = true);
    virtual void print();
    virtual void importData();
    virtual void exportData();
    /// The shortcut menu of new and delete.
    virtual void procShortCut();

    // Actions that only some forms have.
    virtual void edit() {}
    virtual void locate() {}
    virtual void graph() {}
    virtual void setFilter() {}
    virtual void refreshFilter() {}

    /// The save question. False when there still is something unsettled.
    virtual bool checkData(bool frage = true) = 0;

protected:
    explicit DbfSteuer(BaseForm& form) : m_form(form) {}

    /// What newRecord writes into the row: as a rule the parent's key, or a title.
    virtual Assignments newValues() { return {}; }
    /// Whether copy takes this field over from the row that is copied; never the key.
    virtual bool copiesField(const Field&) const { return true; }

    /// The writing of save. It runs inside the command's transaction, so a form adds here what
    /// must be stored with the row, and asks nothing. A conflict leads to the overwrite question
    /// and a refusal is shown; either way all is rolled back and the entries stay.
    virtual Outcome storeChanges(Cursor::Overwrite overwrite);
    /// Likewise the writing of deleteRecord, also when an unconfirmed new row is discarded.
    virtual Outcome eraseRow(Cursor& cursor, int key);

    /// False, with its message, while a new row or a change is open.
    bool mayStartRow();
    /// Discards the buffered changes, and leaves an unconfirmed new row alone.
    void discardChanges();
    /// The storing of save with its overwrite question, without the re-reading and the notice.
    bool storeAskingOnConflict();
    /// Runs `writing` as one transaction. A refusal or a failure of the store is shown.
    bool write(const std::function<Outcome()>& writing);
    /// Likewise, and a refusal or a fault of the store is followed by `consequence`: what it
    /// leaves undone, such as "nothing was booked". A fault still goes to the error handler.
    bool write(const std::function<Outcome()>& writing, const QString& consequence);
    /// Likewise for a `command` of the logic that is one transaction by itself, without a level
    /// around it, which would cost the round trip of a savepoint.
    bool writeCommand(const std::function<Outcome()>& command);

private:
    struct NewRow
    {
        Cursor* cursor;
        int key;
    };

    std::vector<Cursor*> editedCursors() const;
    bool move(void (*step)(Cursor&, App&));
    Outcome attempt(const std::function<Outcome()>& writing, bool isOwnTransaction = false);
    bool discardNewRow();
    void forgetNewRow();

    BaseForm& m_form;
    Cursor* m_tabelle = nullptr;
    std::vector<Cursor*> m_edited;
    std::optional<NewRow> m_newRow;
    bool m_isMarkedChanged = false;
    Notifier<const Cursor&> m_moved;
};

} // namespace fondara

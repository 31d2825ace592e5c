/*
 * Takes the record actions of a form to the store. Actions on rows select the cursor with setAlias
 * and write through attempt, which turns expected store errors into refusals. iSetState, worked
 * out from the new row, the buffers and a flag, decides whether a row may be started and whether
 * saving or reverting has anything to settle. After a write the cursor is read again and put back
 * on a row by key, since positions may have changed.
 */
#include "framework/dbf_steuer.h"

#include "framework/standard_menus.h"
#include "shell/logic/loesch_freigabe.h"

namespace fondara {

namespace {

/// A view of more rows is not read anew after each save, only the rows that were stored.
constexpr int mostRowsToReread = 2000;

void reread(Cursor& cursor, const std::vector<int>& storedKeys)
{
    // A view of exactly 2000 rows is still read as a whole; from 2001 on only the given keys are.
    if (cursor.unfilteredCount() > mostRowsToReread)
        cursor.refreshRows(storedKeys);
    else
        cursor.requery();
}

/// The key of the row after the current one, or of the one before the last.
int neighbourKey(const Cursor& cursor)
{
    // Of five rows, position 2 gives 3 and the last position, 4, gives 3 as well. A single row
    // gives -1 and so the key 0, which stands for no neighbour.
    const int position = cursor.position() + (cursor.position() + 1 < cursor.count() ? 1 : -1);
    return position < 0 ? 0 : cursor.rowAt(position).key();
}

} // namespace

void DbfSteuer::setTabelle(Cursor& cursor)
{
    // The cursor being left is remembered while it has unsaved changes, so that save and revert
    // still reach them.
    if (m_tabelle && m_tabelle->hasChanges())
        alsoEdits(*m_tabelle);
    m_tabelle = &cursor;
    setAlias();
}

bool DbfSteuer::setAlias()
{
    Workspace& workspace = m_form.app().workspace();
    if (!m_tabelle || !workspace.find(m_tabelle->alias()))
        return false;
    workspace.select(m_tabelle);
    return true;
}

void DbfSteuer::alsoEdits(Cursor& cursor)
{
    if (std::ranges::find(m_edited, &cursor) == m_edited.end())
        m_edited.push_back(&cursor);
}

// The remembered cursors, the current one and that of the new row, each listed once. The last two
// may be null or the same, hence the test before adding.
std::vector<Cursor*> DbfSteuer::editedCursors() const
{
    std::vector<Cursor*> cursors = m_edited;
    for (Cursor* cursor : {m_tabelle, newRowCursor()}) {
        if (cursor && std::ranges::find(cursors, cursor) == cursors.end())
            cursors.push_back(cursor);
    }
    return cursors;
}

// An unconfirmed new row outranks everything else. After it the first cursor with changes decides,
// and the flag of markChanged counts only when no buffer shows a change.
EditState DbfSteuer::iSetState() const
{
    if (m_newRow)
        return EditState::Appended;
    for (const Cursor* cursor : editedCursors()) {
        if (cursor->hasChanges())
            return cursor->bufferState();
    }
    return m_isMarkedChanged ? EditState::Changed : EditState::None;
}

void DbfSteuer::markNew(Cursor& cursor, int key)
{
    m_newRow = NewRow{&cursor, key};
    // Keeps the row in view even if it does not match the filter yet. forgetNewRow lifts this
    // again with the key 0.
    cursor.exemptFromFilter(key);
}

void DbfSteuer::forgetNewRow()
{
    if (m_newRow)
        m_newRow->cursor->exemptFromFilter(0);
    m_newRow.reset();
}

void DbfSteuer::markSettled()
{
    forgetNewRow();
    m_isMarkedChanged = false;
}

bool DbfSteuer::move(void (*step)(Cursor&, App&))
{
    // Open entries are settled before the step; if checkData gives false, the cursor stays where
    // it is.
    if (!setAlias() || !checkData())
        return false;
    const int before = m_tabelle->position();
    step(*m_tabelle, m_form.app());
    // Compared by position, so a step that ends on the same row, as at either end, tells the
    // listeners nothing.
    if (m_tabelle->position() != before)
        m_moved.notify(*m_tabelle);
    m_form.refresh();
    return true;
}

bool DbfSteuer::first()
{
    return move([](Cursor& cursor, App&) { cursor.first(); });
}

bool DbfSteuer::prev()
{
    return move([](Cursor& cursor, App& app) {
        if (cursor.position() > 0)
            cursor.previous();
        else if (cursor.first())
            app.msgBox("Datenzeiger Anfang");
    });
}

bool DbfSteuer::next()
{
    return move([](Cursor& cursor, App& app) {
        if (cursor.position() + 1 < cursor.count())
            cursor.next();
        else if (cursor.hasRow())
            app.msgBox("Datenzeiger Ende!");
    });
}

bool DbfSteuer::last()
{
    return move([](Cursor& cursor, App&) { cursor.last(); });
}

// Runs the writing in the store that holds the current table, or in the data store if there is no
// base table. With isOwnTransaction the writing is called directly, as it brings its own
// transaction. A store error other than Kind::Other becomes a refusal with its summary, so callers
// see one kind of result; the rest travels on to Desk::run.
Outcome DbfSteuer::attempt(const std::function<Outcome()>& writing, bool isOwnTransaction)
{
    // A table of the program folder or the local one is written in a transaction of that store.
    const Table* table = m_tabelle ? m_tabelle->relation().baseTable() : nullptr;
    try {
        Store& store = m_form.app().workspace().store(table ? table->place() : Place::Data);
        return isOwnTransaction ? writing() : store.transaction(writing);
    } catch (const StoreError& error) {
        if (error.kind() == StoreError::Kind::Other)
            throw; // a fault of the program, which belongs in the error log
        return refuse(error.summary());
    }
}

bool DbfSteuer::write(const std::function<Outcome()>& writing)
{
    return m_form.app().report(attempt(writing));
}

bool DbfSteuer::write(const std::function<Outcome()>& writing, const QString& consequence)
{
    Outcome outcome;
    // The fault is handled here, inside the command, so that the clerk hears what it means.
    if (!m_form.desk().run([&] { outcome = attempt(writing); })) {
        m_form.app().msgBox(consequence, box::exclamation);
        return false;
    }
    if (outcome)
        return true;
    m_form.app().msgBox(outcome.message() + "\n\n" + consequence, box::exclamation);
    return false;
}

bool DbfSteuer::writeCommand(const std::function<Outcome()>& command)
{
    return m_form.app().report(attempt(command, true));
}

bool DbfSteuer::mayStartRow()
{
    const EditState state = iSetState();
    if (state == EditState::Appended)
        m_form.app().msgBox("Aktuelle Neuanlage bitte vorher abschließen!");
    else if (state == EditState::Changed)
        m_form.app().msgBox("Aktuelle Änderung bitte vorher abschließen!");
    return state == EditState::None;
}

bool DbfSteuer::newRecord()
{
    if (!mayStartRow() || !setAlias() || !m_tabelle->relation().baseTable())
        return false;
    Cursor& cursor = *m_tabelle;
    const Assignments values = newValues();
    int key = 0;
    // The comma expression keeps the new key and then yields an empty Outcome, which counts as
    // success.
    if (!write([&] { return key = cursor.insert(values), Outcome(); }))
        return false;

    markNew(cursor, key);
    // Copied before the reread, which may drop the row from the view; the copy is then what gets
    // appended below.
    const Row created = cursor.row();
    reread(cursor, {key});
    if (!cursor.locateKey(key)) {
        // Its values do not bring it into the view yet; it must be shown all the same.
        std::vector<Row> rows = cursor.unfilteredRows();
        rows.push_back(created);
        cursor.assign(std::move(rows));
        cursor.locateKey(key);
    }
    m_form.refresh();
    if (!focusSetzenAuf.isEmpty())
        m_form.focus(focusSetzenAuf);
    return true;
}

void DbfSteuer::copy()
{
    if (iSetState() != EditState::None || !setAlias() || !m_tabelle->hasRow())
        return m_form.refresh();
    // Taken before newRecord, which moves the cursor to the new row.
    const Row source = m_tabelle->row();
    // newRecord can be overridden and may create its row in another table, so values are copied
    // only when both rows share a relation. The key is left out below, because the new row already
    // has its own.
    if (newRecord() && isNew() && &newRowCursor()->relation() == &source.relation()) {
        Assignments values;
        for (const Field* field : source.relation().fields()) {
            if (field != &source.relation().keyField() && copiesField(*field))
                values.push_back(Assignment::untyped(*field, source.value(*field)));
        }
        newRowCursor()->set(values);
    }
    m_form.refresh();
}

// Stops at the first cursor that fails and hands its outcome to attempt, in whose transaction the
// earlier cursors were stored too.
Outcome DbfSteuer::storeChanges(Cursor::Overwrite overwrite)
{
    for (Cursor* cursor : editedCursors()) {
        if (Outcome stored = cursor->store(overwrite); !stored)
            return stored;
    }
    return {};
}

// Tries to store without overwriting first. Only a conflict leads to the question, which is asked
// after the first transaction has ended, so none stays open while the clerk thinks. A yes stores
// again with overwriting; a no, or a second conflict, reverts the entries and reads the rows anew.
// Any other failure is reported and leaves the entries as they are.
bool DbfSteuer::storeAskingOnConflict()
{
    App& app = m_form.app();
    Outcome outcome = attempt([this] { return storeChanges(Cursor::Overwrite::No); });
    if (!outcome.isConflict())
        return app.report(outcome);

    if (app.ask("Ein anderer Benutzer hat diesen Datensatz bereits geändert. Diese Änderungen "
                "überschreiben ?",
                "Frage")) {
        outcome = attempt([this] { return storeChanges(Cursor::Overwrite::Yes); });
        if (!outcome.isConflict())
            return app.report(outcome);
        app.msgBox("Schwerer Fehler z.B. Netzwerkfehler ! !", box::stop);
    }

    // The clerk is to see what the other workstation has made of these rows.
    std::vector<std::pair<Cursor*, std::vector<int>>> stale;
    // The keys are collected before revert, which discards the changes they are taken from.
    for (Cursor* cursor : editedCursors())
        stale.emplace_back(cursor, cursor->editedKeys());
    revert();
    for (const auto& [cursor, keys] : stale)
        cursor->refreshRows(keys);
    return false;
}

bool DbfSteuer::save()
{
    // Brings typed input out of the controls first, so that the state tested below includes it.
    if (!m_form.commitInput())
        return false;
    setAlias();
    if (iSetState() == EditState::None) {
        m_form.refresh();
        return true;
    }

    // Noted before storing, while the buffers still tell which rows were changed. The cursor of a
    // new row is included even without changes.
    std::vector<std::pair<Cursor*, std::vector<int>>> stored;
    for (Cursor* cursor : editedCursors()) {
        if (cursor->hasChanges() || cursor == newRowCursor())
            stored.emplace_back(cursor, cursor->editedKeys());
    }
    // A new row is confirmed even without a buffer: left open, it would be deleted again.
    if (stored.empty() && m_tabelle && !m_tabelle->isBuffered()) {
        m_form.app().msgBox("Buffering nicht eingeschaltet");
        m_form.refresh();
        return false;
    }
    const bool saved = storeAskingOnConflict();
    if (saved) {
        // Done before the reread, so that the new row's exemption from the filter has ended by
        // then.
        markSettled();
        for (auto& [cursor, keys] : stored) {
            // The current row is reread along with the stored ones, and its key serves to find it
            // again afterwards.
            const int current = keys.emplace_back(cursor->key());
            reread(*cursor, keys);
            cursor->locateKey(current);
        }
        m_form.app().notice("Ihre Änderungen wurden gespeichert");
    }
    m_form.refresh();
    return saved;
}

void DbfSteuer::discardChanges()
{
    m_form.discardInput();
    for (Cursor* cursor : editedCursors())
        cursor->revert();
    m_isMarkedChanged = false;
}

/// Deletes exactly the unconfirmed row, wherever the clerk has clicked since.
bool DbfSteuer::discardNewRow()
{
    // A copy, since the steps below reset m_newRow while cursor and key are still needed.
    const auto [cursor, key] = *m_newRow;
    if (cursor->locateKey(key)) {
        setTabelle(*cursor);
        deleteRecord(false);
    } else if (write([&, cursor = cursor, key = key] { return eraseRow(*cursor, key); })) {
        forgetNewRow();
    }
    // m_newRow is cleared only after a successful deletion, on either path, so it tells whether
    // the row is gone.
    return !m_newRow;
}

void DbfSteuer::revert(bool mitMeldung)
{
    m_form.discardInput();
    setAlias();
    // With a new row open, its deletion has to succeed before the buffers are discarded. If it
    // fails, the buffered changes stay and no notice appears.
    if (iSetState() == EditState::None) {
        if (mitMeldung && m_tabelle && !m_tabelle->isBuffered())
            m_form.app().msgBox("Buffering nicht eingeschaltet");
    } else if (!m_newRow || discardNewRow()) {
        discardChanges();
        if (mitMeldung)
            m_form.app().notice("Ihre Änderungen wurden verworfen");
    }
    m_form.refresh();
}

Outcome DbfSteuer::eraseRow(Cursor& cursor, int key)
{
    cursor.erase(key);
    return {};
}

// Refuses without a current stored row, asks loeschFreigabe whether the row may go, asks the clerk
// if mitMeldung is set, and erases inside a transaction. Then it moves to iLastId or the
// neighbour.
bool DbfSteuer::deleteRecord(bool mitMeldung)
{
    App& app = m_form.app();
    if (!setAlias() || !m_tabelle->hasRow() || !m_tabelle->relation().baseTable()
        || m_tabelle->rowState() == EditState::Appended) {
        if (mitMeldung)
            app.msgBox("Datenzeiger BOF oder EOF");
        return false;
    }

    Cursor& cursor = *m_tabelle;
    const int key = cursor.key();
    // The row that was just created and never confirmed is deleted without asking loeschFreigabe.
    const bool isUnconfirmed = newRowCursor() == &cursor && newRowKey() == key;
    const auto check = [&] {
        return isUnconfirmed ? Outcome() : loeschFreigabe(app.data(), cursor.relation(), key);
    };
    if (!app.report(check()))
        return false;
    if (mitMeldung && !app.ask("Möchten Sie diesen Datensatz Löschen?", "Achtung!"))
        return false;

    // Determined while the row still has its position; after the deletion its neighbour could no
    // longer be worked out. An iLastId set by the form takes precedence and is used up by this one
    // deletion.
    const int neighbour = iLastId > 0 ? iLastId : neighbourKey(cursor);
    // Checked again, since another workstation may have linked the row while the box was open.
    if (!write([&] {
            const Outcome stillFree = check();
            return stillFree ? eraseRow(cursor, key) : stillFree;
        }))
        return false;

    if (isUnconfirmed)
        forgetNewRow();
    m_isMarkedChanged = false;
    iLastId = 0;
    reread(cursor, {key});
    // If the wanted row is not in the view but a single row is left, that one is shown.
    if (!cursor.locateKey(neighbour) && cursor.count() == 1)
        cursor.first();
    return true;
}

void DbfSteuer::print()
{
    m_form.desk().doForm("sysreports", {m_form.irepid, false});
}

void DbfSteuer::importData()
{
    m_form.app().msgBox("Keine Importfunktion vorhanden!");
}

void DbfSteuer::exportData()
{
    m_form.app().msgBox("Keine Exportfunktion vorhanden!");
}

void DbfSteuer::procShortCut()
{
    // The entries obey the same rights as the toolbar's buttons.
    Actions& actions = m_form.desk().commands();
    // Brings the enabled states up to date before they are read for the menu.
    actions.update();
    const AddDelChoice choice = addDelMenu(m_form, actions["cmd_new"].isEnabled(),
                                           setAlias() && actions["cmd_delete"].isEnabled());
    if (choice == AddDelChoice::New)
        newRecord();
    else if (choice == AddDelChoice::Delete)
        deleteRecord();
}

} // namespace fondara

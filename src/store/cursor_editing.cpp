/*
 * Changes the rows of a cursor and carries the changes to the store. Edits are kept in m_edits
 * under the id of their entry, with the row before and after, while m_entries holds what is shown.
 * Without buffering, writeThrough() stores an edit at once, or reverts it and throws; with
 * buffering, edits wait for store() or revert(). insert() and erase() go straight to the store.
 * Code that removes entries must call rearrange() before positions are used again, and
 * restoreOnRollback() must run before a stored change is taken over into m_entries and m_edits.
 */
#include "store/cursor.h"

namespace fondara {

namespace {

// comparison() turns a null value into an IsNull test. A plain equality with null would hold for
// no row, and a field that was empty before would look like a conflict.
Predicate holdsValue(const Field& field, const Value& value)
{
    return comparison(Operator::Equal, field, Term::literal(value, field.type()));
}

} // namespace

// Positions count the visible rows: with m_visible = {4, 0}, position 1 is m_entries[0].
Cursor::Entry& Cursor::entryAt(int position)
{
    if (position < 0 || position >= count())
        throw std::logic_error(m_alias.toStdString() + " has no current row");
    return m_entries[m_visible[position]];
}

// Looks only at fields of the base table, so joined columns never count as changed and are never
// written.
std::vector<const Field*> Cursor::changedFields(const Edit& edit) const
{
    std::vector<const Field*> changed = table().fields();
    std::erase_if(changed, [&](const Field* field) {
        return edit.before.value(*field) == edit.after.value(*field);
    });
    return changed;
}

/// Puts the buffered changes back on a row that was read anew.
void Cursor::overlay(Entry& entry) const
{
    // `before` stays as it was: with 5 changed to 7 and 6 newly read, the row shows 7, and
    // store(Overwrite::No) still notices that 6 is neither 5 nor 7.
    if (const auto edit = m_edits.find(entry.id); edit != m_edits.end()) {
        for (const Field* field : changedFields(edit->second))
            entry.row.setValue(*field, edit->second.after.value(*field));
    }
}

void Cursor::setAt(int position, const Assignments& values)
{
    Row changed = entryAt(position).row;
    changed.set(values);
    write(position, changed);
    m_events.notify(Event::RowChanged, position);
    writeThrough();
}

void Cursor::setValueAt(int position, const Field& field, const Value& value)
{
    setAt(position, {Assignment::untyped(field, value)});
}

void Cursor::setAll(const Assignments& values)
{
    // Storing waits for the last row, so that all rows go out together and store() cannot
    // rearrange them under the loop.
    for (int position = 0; position < count(); ++position) {
        Row changed = rowAt(position);
        changed.set(values);
        write(position, changed);
    }
    announce(m_position);
    writeThrough();
}

/// Replaces a row, and notes in the buffer what that changes in the base table.
void Cursor::write(int position, const Row& changed)
{
    Entry& entry = entryAt(position);
    const Row shown = std::exchange(entry.row, changed);
    m_isArranged = false;
    if (!writesBack())
        return;

    // try_emplace keeps an edit that is already there, so `before` survives repeated changes of
    // one row.
    Edit& edit =
        m_edits.try_emplace(entry.id, Edit{EditState::Changed, shown, shown}).first->second;
    // An appended row stays in the buffer even when nothing differs from its initial values, as it
    // still has to be inserted.
    if (edit.state == EditState::Appended) {
        edit.after = changed;
        return;
    }
    for (const Field* field : table().fields()) {
        if (changed.value(*field) == shown.value(*field))
            continue;
        // A field's first change starts from what the clerk saw, which may be newer than the edit.
        if (edit.before.value(*field) == edit.after.value(*field))
            edit.before.setValue(*field, shown.value(*field));
        edit.after.setValue(*field, changed.value(*field));
    }
    // Typing the old value back cancels the edit: 5 to 7 and back to 5 leaves nothing to store.
    if (changedFields(edit).empty())
        m_edits.erase(entry.id);
}

void Cursor::writeThrough()
{
    if (m_isBuffered || m_edits.empty())
        return;
    try {
        // With Overwrite::Yes the update depends on the key alone, so a conflict here means that
        // the key is no longer found.
        if (store(Overwrite::Yes))
            return;
    } catch (...) {
        revert();
        throw;
    }
    const int deletedByOther = m_edits.begin()->first;
    revert();
    refreshRow(deletedByOther);
    throw StoreError(StoreError::Kind::Other, "Der Datensatz wurde inzwischen gelöscht.");
}

void Cursor::append(const Assignments& values)
{
    const Row row = Row::initial(m_relation, m_parameters, values);
    // Own ids count down below zero, apart from the keys of stored rows; remove(), revert() and
    // editedKeys() go by the sign.
    const int id = --m_lastOwnId;
    m_entries.push_back({id, row});
    m_visible.push_back(int(m_entries.size()) - 1);
    m_isArranged = false;
    if (writesBack())
        m_edits.emplace(id, Edit{EditState::Appended, row, row});
    announce(count() - 1);
    writeThrough();
}

void Cursor::remove()
{
    const Entry entry = entryAt(m_position);
    // A stored row keeps its entry and any earlier `before` and `after`, so that revert() can
    // bring it back. A row that was only appended is dropped together with its edit.
    if (writesBack() && entry.id >= 0) {
        const Edit untouched{EditState::Deleted, entry.row, entry.row};
        m_edits.try_emplace(entry.id, untouched).first->second.state = EditState::Deleted;
    } else {
        m_edits.erase(entry.id);
        m_entries.erase(m_entries.begin() + m_visible[m_position]);
    }
    rearrange({}, m_position);
    writeThrough();
}

int Cursor::insert(const Assignments& values)
{
    Row row = Row::initial(m_relation, m_parameters, values);
    const int key = m_store->transaction([&] {
        const int stored = m_store->insertAll(table(), {row}).front();
        // The view gives the joined columns, unless the new row falls outside it.
        const std::vector<Row> joined = read(table().keyColumn() == stored);
        if (!joined.empty())
            row = joined.front();
        row.set(table().keyColumn(), stored);
        return stored;
    });
    // The snapshot comes before the new entry; otherwise a rollback would leave a row on display
    // that the store no longer has.
    restoreOnRollback();
    m_entries.push_back({key, std::move(row)});
    m_visible.push_back(int(m_entries.size()) - 1);
    m_isArranged = false;
    announce(count() - 1);
    return key;
}

void Cursor::erase(int key)
{
    m_store->remove(table(), key);
    restoreOnRollback();
    const std::optional<int> current = currentId();
    m_edits.erase(key);
    std::erase_if(m_entries, [key](const Entry& entry) { return entry.id == key; });
    rearrange(current, m_position);
}

void Cursor::setBuffered(bool buffered)
{
    // Switching the buffer off writes out at once what has gathered in it, over changes that
    // others made to the same fields.
    m_isBuffered = buffered;
    writeThrough();
}

const Cursor::Edit* Cursor::currentEdit() const
{
    const auto edit = hasRow() ? m_edits.find(*currentId()) : m_edits.end();
    return edit == m_edits.end() ? nullptr : &edit->second;
}

EditState Cursor::rowState() const
{
    return currentEdit() ? currentEdit()->state : EditState::None;
}

EditState Cursor::bufferState() const
{
    // The order sets the rank: one deleted row among many changed ones gives Deleted.
    for (const EditState state : {EditState::Deleted, EditState::Appended, EditState::Changed}) {
        if (std::ranges::any_of(m_edits,
                                [&](const auto& edit) { return edit.second.state == state; }))
            return state;
    }
    return EditState::None;
}

std::vector<int> Cursor::editedKeys() const
{
    std::vector<int> keys;
    for (auto edit = m_edits.lower_bound(0); edit != m_edits.end(); ++edit)
        keys.push_back(edit->first);
    return keys;
}

bool Cursor::isChanged(const Field& field) const
{
    const Edit* edit = currentEdit();
    return edit && &field.relation() == &table()
           && edit->before.value(field) != edit->after.value(field);
}

Row Cursor::storedRow() const
{
    Row stored = row();
    if (const Edit* edit = currentEdit()) {
        for (const Field* field : changedFields(*edit))
            stored.setValue(*field, edit->before.value(*field));
    }
    return stored;
}

Outcome Cursor::storeEdit(int id, const Edit& edit, Overwrite overwrite)
{
    if (edit.state == EditState::Deleted) {
        m_store->remove(table(), id);
        return {};
    }

    Assignments values;
    // Each changed field adds its own condition, so two users can change different fields of one
    // row without a conflict. With 5 changed to 7, a stored 5 or 7 is accepted; a stored 6 makes
    // the update match no row.
    std::vector<Predicate> untouched{table().keyColumn() == id};
    for (const Field* field : changedFields(edit)) {
        values.push_back(Assignment::untyped(*field, edit.after.value(*field)));
        // What was never read cannot have been changed meanwhile.
        if (overwrite == Overwrite::No && !m_relation.withholds(*field))
            untouched.push_back(holdsValue(*field, edit.before.value(*field))
                                || holdsValue(*field, edit.after.value(*field)));
    }
    if (m_store->update(table(), allOf(untouched), values) == 1)
        return {};
    return conflict(m_store->any(table(), table().keyColumn() == id)
                        ? "Ein anderer Benutzer hat diesen Datensatz bereits geändert."
                        : "Ein anderer Benutzer hat diesen Datensatz inzwischen gelöscht.");
}

Outcome Cursor::store(Overwrite overwrite)
{
    if (m_edits.empty())
        return {};

    std::map<int, int> keyOfId;
    const Outcome outcome = m_store->transaction([&]() -> Outcome {
        // With ids 7, -1 and -2 the loop meets them in just that order, so appended rows are
        // inserted as they were added, and keys[i] belongs to appendedIds[i].
        std::vector<int> appendedIds;
        std::vector<Row> appended;
        // Backwards, because the ids of appended rows count down.
        for (auto edit = m_edits.rbegin(); edit != m_edits.rend(); ++edit) {
            const auto& [id, change] = *edit;
            if (change.state == EditState::Appended) {
                appendedIds.push_back(id);
                appended.push_back(change.after);
            } else if (Outcome stored = storeEdit(id, change, overwrite); !stored) {
                return stored;
            } else if (change.state == EditState::Changed) {
                // The edit may have changed the key itself: from 4 to 9, the entry with id 4 goes
                // on under 9.
                keyOfId[id] = change.after.key();
            }
        }
        const std::vector<int> keys = m_store->insertAll(table(), std::move(appended));
        for (size_t i = 0; i < keys.size(); ++i)
            keyOfId[appendedIds[i]] = keys[i];
        return {};
    });
    // A conflict leaves the buffer as it was, so the caller can still store with Overwrite::Yes or
    // revert.
    if (!outcome)
        return outcome;

    restoreOnRollback();
    const std::optional<int> current = currentId();
    // Edited entries that have no key in keyOfId are the deleted ones. The test needs m_edits,
    // which is therefore cleared only afterwards.
    std::erase_if(m_entries, [&](const Entry& entry) {
        return m_edits.contains(entry.id) && !keyOfId.contains(entry.id);
    });
    m_edits.clear();
    for (Entry& entry : m_entries) {
        if (const auto stored = keyOfId.find(entry.id); stored != keyOfId.end()) {
            entry.id = stored->second;
            entry.row.set(table().keyColumn(), entry.id);
        }
    }
    rearrange(current && keyOfId.contains(*current) ? keyOfId[*current] : current, count());
    return {};
}

void Cursor::revert()
{
    if (m_edits.empty())
        return;
    const std::optional<int> current = currentId();
    const Edits edits = std::exchange(m_edits, {});
    std::erase_if(m_entries, [&](const Entry& entry) { return entry.id < 0; });
    // Only changed fields go back to `before`; newer values read for the other fields stay.
    for (Entry& entry : m_entries) {
        if (const auto edit = edits.find(entry.id); edit != edits.end()) {
            for (const Field* field : changedFields(edit->second))
                entry.row.setValue(*field, edit->second.before.value(*field));
        }
    }
    rearrange(current, m_position);
}

/// Inside a caller's transaction, remembers the cursor as it is, so that what the clerk has typed
/// is still there when that transaction fails.
void Cursor::restoreOnRollback()
{
    if (!m_store->inTransaction())
        return;
    // The lambda holds copies of the present state, hence the call before each change. The cursor
    // may be gone before the transaction ends; m_lifetime has then expired, and `this` must not be
    // touched.
    m_store->onRollback([this, alive = std::weak_ptr(m_lifetime), entries = m_entries,
                         edits = m_edits, current = currentId()] {
        if (alive.expired())
            return;
        m_entries = entries;
        m_edits = edits;
        rearrange(current, count());
    });
}

} // namespace fondara

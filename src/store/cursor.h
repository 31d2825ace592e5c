#pragma once

#include "base/notifier.h"
#include "store/store.h"

namespace fondara {

/// What the buffer holds for a row, with the numbers of the record controller's states.
enum class EditState { None = 0, Appended = 1, Changed = 2, Deleted = 3 };

/// A named set of rows in memory, shared by all forms, with a current row, an order, a filter and
/// an edit buffer. Positions count the rows that pass the filter, in the order, from 0.
///
/// Changes stay in the buffer until store() or revert(); re-reading does not lose them. A cursor
/// on a table writes through instead, and one on a WorkTable has nothing behind it.
class Cursor
{
public:
    enum class Event {
        Reset,      ///< other rows, or the same in another order
        RowChanged, ///< values of the row at the given position
        Moved,      ///< another current row
    };
    enum class Overwrite { No, Yes };

    /// `store` is null for a WorkTable. The cursor is empty until requery().
    Cursor(const Relation& relation, QString alias, Store* store, const Selection& parameters);
    Cursor(const Cursor&) = delete;
    ~Cursor();

    const Relation& relation() const { return m_relation; }
    const QString& alias() const { return m_alias; }
    Notifier<Event, int>& events() { return m_events; }

    // Reading.

    /// Reads the rows with the present parameters and goes to the first. Work columns start anew.
    void requery();
    /// Likewise, and goes back to the row that was current. False, and on the first row, when
    /// that is gone.
    bool requeryInPlace();
    /// Reads only these rows again, after logic has inserted, changed or deleted them. Their work
    /// columns and the current row stay.
    void refreshRows(const std::vector<int>& keys);
    void refreshRow(int key) { refreshRows({key}); }
    /// Shows `rows` in place of those it has, and goes to the first: how a WorkTable is filled.
    void assign(std::vector<Row> rows);
    /// Adds rows that logic has just stored after the last, as a requery would read them, and
    /// goes to the first: a large result need not be read back.
    void addStored(std::vector<Row> rows);

    int count() const { return int(m_visible.size()); }
    /// Also those that the filter hides.
    int unfilteredCount() const { return int(m_entries.size()); }
    bool isEmpty() const { return m_visible.empty(); }
    const Row& rowAt(int position) const;
    /// Copies, so that a loop may change the cursor.
    std::vector<Row> rows() const;
    /// Also those that the filter hides.
    std::vector<Row> unfilteredRows() const;

    // The current row. Without one, every field reads empty.

    bool hasRow() const { return m_position >= 0 && m_position < count(); }
    /// -1 before the first row, count() past the last.
    int position() const { return m_position; }
    const Row& row() const { return hasRow() ? rowAt(m_position) : m_blank; }
    int key() const { return row().key(); }
    template<class T>
    T operator[](const Column<T>& column) const
    {
        return row()[column];
    }

    // Moving. Each tells whether there is a current row afterwards.

    bool moveTo(int position);
    bool first() { return moveTo(0); }
    bool last() { return moveTo(std::max(0, count() - 1)); }
    bool next() { return moveTo(m_position + 1); }
    bool previous() { return moveTo(m_position - 1); }
    void movePastLast() { moveTo(count()); }
    /// To the first row that matches, else past the last.
    bool locate(const Predicate& condition);
    bool locateKey(int key);

    // Searching without moving; -1 or null when there is none.
    int positionOf(const Predicate& condition) const;
    int positionOfKey(int key) const;
    /// Also finds a row that the filter hides.
    const Row* findKey(int key) const;

    // Order and filter outlast re-reading. The current row stays current where it can; else the
    // first becomes so.

    void setOrder(Order order);
    void setFilter(Predicate filter);
    const Predicate& filter() const { return m_filter; }
    /// No row has changed, come or gone since the filter and the order last judged them all.
    bool isArranged() const { return m_isArranged; }
    /// Lets this one row pass the filter, such as a new one that is still being filled; 0 ends it.
    void exemptFromFilter(int key)
    {
        m_exempt = key;
        m_isArranged = false;
    }
    /// Reads only the rows that match, from the next requery on: a filter that the database
    /// applies, for a view too large to be read whole.
    void setScope(Predicate scope) { m_scope = std::move(scope); }

    // Editing. Setting a field without a current row is a fault.

    template<class T>
    void set(const Column<T>& column, const std::type_identity_t<T>& value)
    {
        setValueAt(m_position, column, value);
    }
    void set(const Assignments& values) { setAt(m_position, values); }
    void setAt(int position, const Assignments& values);
    void setValueAt(int position, const Field& field, const Value& value);
    /// In every row that passes the filter.
    void setAll(const Assignments& values);

    /// Adds a row to the buffer, at the end, and makes it current.
    void append(const Assignments& values = {});
    /// Deletes the current row in the buffer; the one after it becomes current.
    void remove();

    /// Stores a new row at once, whatever else the buffer holds, makes it current even if the
    /// filter would hide it, and gives its key.
    int insert(const Assignments& values = {});
    /// Deletes one row from the store at once, whatever else the buffer holds.
    void erase(int key);

    bool isBuffered() const { return m_isBuffered; }
    void setBuffered(bool buffered);

    /// Of the current row.
    EditState rowState() const;
    /// Over all rows: Deleted before Appended before Changed.
    EditState bufferState() const;
    bool hasChanges() const { return !m_edits.empty(); }
    /// Of the stored rows that the buffer changes or deletes.
    std::vector<int> editedKeys() const;
    bool isChanged(const Field& field) const;
    /// What the current row held before it was edited.
    Row storedRow() const;

    /// Stores the whole buffer, or nothing. Gives a conflict when another workstation has changed
    /// one of the same fields, which Overwrite::Yes overrides, or has deleted the row, which
    /// nothing does. The buffer is kept on any failure, also when a transaction around this one
    /// is rolled back later.
    Outcome store(Overwrite overwrite = Overwrite::No);
    /// Discards the whole buffer.
    void revert();

    /// Forgets rows, buffer, order, filter and scope, and from now on reads from `store`.
    void reset(Store* store);

private:
    /// `id` is the stored key, or a negative number for a row that has none.
    struct Entry
    {
        int id;
        Row row;
    };
    struct Edit
    {
        EditState state;
        Row before;
        Row after;
    };
    using Edits = std::map<int, Edit>;

    const Table& table() const;
    bool writesBack() const { return m_store && m_relation.baseTable(); }
    std::vector<Row> read(const Predicate& where) const;
    std::vector<const Field*> changedFields(const Edit& edit) const;
    void overlay(Entry& entry) const;
    Entry& entryAt(int position);
    std::optional<int> currentId() const;
    int positionOfId(std::optional<int> id) const;
    const Edit* currentEdit() const;

    void arrange();
    void rearrange(std::optional<int> wantedId, int otherwise);
    void announce(int position);

    void write(int position, const Row& changed);
    void writeThrough();
    Outcome storeEdit(int id, const Edit& edit, Overwrite overwrite);
    void restoreOnRollback();

    const Relation& m_relation;
    QString m_alias;
    Store* m_store;
    const Selection& m_parameters;
    Selection m_readWith;
    Row m_blank;

    std::vector<Entry> m_entries;
    std::vector<int> m_visible;
    int m_position = 0;
    Order m_order;
    Predicate m_filter;
    Predicate m_scope;
    int m_exempt = 0;
    bool m_isArranged = false;

    bool m_isBuffered;
    Edits m_edits;
    int m_lastOwnId = 0;

    Notifier<Event, int> m_events;
    std::shared_ptr<void> m_lifetime = std::make_shared<int>();
};

} // namespace fondara

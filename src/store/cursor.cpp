/*
 * Holds the rows read from the store as entries and shows a filtered, sorted choice of them.
 * Reading replaces or patches the entries and lays the buffered edits over them; arranging then
 * works out the list of visible indexes, and announcing sets the position and notifies the
 * listeners. Positions point into that list, not into the entries, so the list must be arranged
 * again once entries have come, gone or moved. The current row is carried across by its id, which
 * has to be taken before arranging.
 */
#include "store/cursor.h"

#include "store/node.h"

#include <set>

namespace fondara {

namespace {

/// The row that is exempt from the filter is so from the scope too.
Predicate withExempt(const Predicate& scope, const Relation& relation, int exempt)
{
    // An unset scope reads every row already, and an exempt key of 0 or below names no stored row.
    return scope.isSet() && exempt > 0 ? scope || isOneOf(relation.keyField(), {exempt}) : scope;
}

/// The key where the filter reads "key == value", as it does while a window shows one row.
std::optional<int> onlyKeyOf(const Predicate& filter, const Relation& relation)
{
    if (!filter.isSet() || filter.node().kind != Node::Kind::Call
        || filter.node().op != Operator::Equal)
        return {};
    const Term& left = filter.node().arguments[0];
    const Term& right = filter.node().arguments[1];
    if (!left.isSet() || left.node().field != &relation.keyField()
        || right.node().kind != Node::Kind::Literal)
        return {};
    return right.node().values[0].as<int>();
}

} // namespace

// Keeps a reference to the parameters, which must outlive the cursor, and a copy of them as of the
// last requery. A relation that is its own base table starts out unbuffered.
Cursor::Cursor(const Relation& relation, QString alias, Store* store, const Selection& parameters)
    : m_relation(relation)
    , m_alias(std::move(alias))
    , m_store(store)
    , m_parameters(parameters)
    , m_readWith(parameters)
    , m_blank(relation)
    , m_isBuffered(relation.baseTable() != &relation)
{}

Cursor::~Cursor() = default;

void Cursor::reset(Store* store)
{
    m_store = store;
    m_edits.clear();
    m_order.clear();
    m_filter = m_scope = {};
    m_exempt = 0;
    m_isBuffered = m_relation.baseTable() != &m_relation;
    // Comes last: it would otherwise append the buffer's new rows again and judge by the old
    // filter.
    assign({});
}

const Table& Cursor::table() const
{
    if (!writesBack())
        throw std::logic_error(m_alias.toStdString() + " cannot be written to");
    return *m_relation.baseTable();
}

std::vector<Row> Cursor::read(const Predicate& where) const
{
    // A view is read with the parameters of the last requery, not the present ones, so that
    // refreshRows fetches rows that fit those already shown.
    if (const auto* view = dynamic_cast<const View*>(&m_relation))
        return m_store->rows(*view, m_readWith, where);
    return m_store->rows(table(), where);
}

void Cursor::requery()
{
    // Without a store the rows stay as they are; they are only filtered and sorted anew.
    if (!m_store)
        return rearrange({}, 0);
    m_readWith = m_parameters;
    assign(read(withExempt(m_scope, m_relation, m_exempt)));
}

void Cursor::addStored(std::vector<Row> rows)
{
    // Edits in the buffer may have to be laid over them.
    if (hasChanges())
        return requery();
    m_entries.reserve(m_entries.size() + rows.size());
    for (Row& row : rows)
        m_entries.push_back({writesBack() ? row.key() : --m_lastOwnId, std::move(row)});
    rearrange({}, 0);
}

bool Cursor::requeryInPlace()
{
    const bool hadRow = hasRow();
    // Taken before the requery, which replaces the rows and moves to the first.
    const int wanted = key();
    requery();
    const int position = hadRow ? positionOfKey(wanted) : -1;
    return position >= 0 && moveTo(position);
}

void Cursor::assign(std::vector<Row> rows)
{
    m_entries.clear();
    m_entries.reserve(rows.size());
    for (Row& row : rows) {
        const int id = writesBack() ? row.key() : --m_lastOwnId;
        overlay(m_entries.emplace_back(Entry{id, std::move(row)}));
    }
    // Appended rows are not among those read, so they are added from the buffer. Own ids count
    // down, so walking the map backwards meets -1 before -2 and keeps the older row first.
    for (auto edit = m_edits.rbegin(); edit != m_edits.rend(); ++edit) {
        if (edit->second.state == EditState::Appended)
            m_entries.push_back({edit->first, edit->second.after});
    }
    rearrange({}, 0);
}

void Cursor::refreshRows(const std::vector<int>& keys)
{
    if (keys.empty() || !m_store)
        return;
    const std::optional<int> current = currentId();
    const int fallback = m_position;
    const Predicate isMeant = isOneOf(m_relation.keyField(), {keys.begin(), keys.end()});
    std::map<int, Row> fresh;
    // The scope applies here too: a row that has left it is not read back and drops out like a
    // deleted one.
    for (Row& row : read(withExempt(m_scope, m_relation, m_exempt) && isMeant))
        fresh.emplace(row.key(), std::move(row));

    // Keys are struck off as their rows turn up. If 5 and 7 are asked for and only 7 is read back,
    // 5 remains and its entry is erased below.
    std::set<int> gone(keys.begin(), keys.end());
    for (Entry& entry : m_entries) {
        if (fresh.empty())
            break;
        auto found = fresh.extract(writesBack() ? entry.id : entry.row.key());
        if (!found)
            continue;
        gone.erase(found.key());
        // Work columns keep their old values. This has to come before the entry's row is replaced,
        // and the buffered edits are laid over the result last.
        for (const Field* field : m_relation.fields()) {
            if (&field->relation() != m_relation.baseTable()
                && !field->declaration().source.isSet())
                found.mapped().setValue(*field, entry.row.value(*field));
        }
        entry.row = std::move(found.mapped());
        overlay(entry);
    }
    if (!gone.empty()) {
        std::erase_if(m_entries, [&](const Entry& entry) {
            return gone.contains(writesBack() ? entry.id : entry.row.key());
        });
    }
    // What is left matched no entry, so these rows are new to the cursor.
    for (auto& [key, row] : fresh)
        m_entries.push_back({writesBack() ? key : --m_lastOwnId, std::move(row)});

    arrange();
    const int found = positionOfId(current);
    // If the current row is gone, the one now at its position takes over, or the last: from
    // position 3 with three rows left, it is 2. Without a current row, the cursor stays before the
    // first or past the last.
    const int nearest = current ? std::min(fallback, count() - 1) : fallback < 0 ? -1 : count();
    announce(found >= 0 ? found : nearest);
}

const Row& Cursor::rowAt(int position) const
{
    // Throws when the position is out of range, -1 included.
    return m_entries[m_visible.at(position)].row;
}

std::vector<Row> Cursor::rows() const
{
    std::vector<Row> copies;
    for (const int index : m_visible)
        copies.push_back(m_entries[index].row);
    return copies;
}

std::vector<Row> Cursor::unfilteredRows() const
{
    std::vector<Row> copies;
    for (const Entry& entry : m_entries)
        copies.push_back(entry.row);
    return copies;
}

bool Cursor::moveTo(int position)
{
    const int before = std::exchange(m_position, std::clamp(position, -1, count()));
    // Listeners hear nothing when the position stays the same, as when moving on from past the
    // last row.
    if (before != m_position)
        m_events.notify(Event::Moved, m_position);
    return hasRow();
}

bool Cursor::locate(const Predicate& condition)
{
    const int found = positionOf(condition);
    return moveTo(found < 0 ? count() : found);
}

bool Cursor::locateKey(int key)
{
    const int found = positionOfKey(key);
    return moveTo(found < 0 ? count() : found);
}

int Cursor::positionOf(const Predicate& condition) const
{
    const auto found = std::ranges::find_if(
        m_visible, [&](int index) { return holds(condition, m_entries[index].row); });
    return found == m_visible.end() ? -1 : int(found - m_visible.begin());
}

int Cursor::positionOfKey(int key) const
{
    const auto found =
        std::ranges::find(m_visible, key, [this](int index) { return m_entries[index].row.key(); });
    return found == m_visible.end() ? -1 : int(found - m_visible.begin());
}

// Searches the entries rather than the visible rows, so it may also give one that is deleted in
// the buffer. The pointer holds only until the entries change.
const Row* Cursor::findKey(int key) const
{
    const auto found =
        std::ranges::find(m_entries, key, [](const Entry& entry) { return entry.row.key(); });
    return found == m_entries.end() ? nullptr : &found->row;
}

void Cursor::setOrder(Order order)
{
    m_order = std::move(order);
    rearrange(currentId(), 0);
}

void Cursor::setFilter(Predicate filter)
{
    m_filter = std::move(filter);
    rearrange(currentId(), 0);
}

// The id, unlike the key, also tells apart rows that are not stored yet.
std::optional<int> Cursor::currentId() const
{
    return hasRow() ? std::optional(m_entries[m_visible[m_position]].id) : std::nullopt;
}

int Cursor::positionOfId(std::optional<int> id) const
{
    if (!id)
        return -1;
    const auto found =
        std::ranges::find(m_visible, *id, [this](int index) { return m_entries[index].id; });
    return found == m_visible.end() ? -1 : int(found - m_visible.begin());
}

/// Works out which rows show, and in which order.
void Cursor::arrange()
{
    std::vector<int> passing;
    std::vector<const Row*> rows;
    // Only where the cursor writes back are positive ids stored keys that can stand in for the key
    // field.
    const std::optional<int> onlyKey =
        writesBack() ? onlyKeyOf(m_filter, m_relation) : std::nullopt;
    for (size_t index = 0; index < m_entries.size(); ++index) {
        const Entry& entry = m_entries[index];
        const auto edit = m_edits.find(entry.id);
        // An edited row is judged by its values, since the buffer may have changed them.
        if (edit != m_edits.end() && edit->second.state == EditState::Deleted)
            continue;
        // The ids lie side by side, whereas looking into 20,000 rows takes milliseconds.
        const bool isOtherKey =
            onlyKey && entry.id > 0 && entry.id != *onlyKey && edit == m_edits.end();
        if ((m_exempt != 0 && entry.id == m_exempt)
            || (!isOtherKey && holds(m_filter, entry.row))) {
            passing.push_back(int(index));
            rows.push_back(&entry.row);
        }
    }
    m_visible = sortedPositions(rows, m_order);
    // Sorting gives positions among the passing rows, which are turned into entry indexes here:
    // with entries 1 and 3 passing and sorted as 1, 0, the list becomes 3, 1.
    for (int& index : m_visible)
        index = passing[index];
    m_isArranged = true;
}

void Cursor::rearrange(std::optional<int> wantedId, int otherwise)
{
    arrange();
    const int found = positionOfId(wantedId);
    announce(found < 0 ? otherwise : found);
}

void Cursor::announce(int position)
{
    // With no rows the position is 0, which is past the last, and not -1.
    m_position = std::clamp(position, isEmpty() ? 0 : -1, count());
    // Sent even if the position is unchanged, as other rows may now stand there.
    m_events.notify(Event::Reset, m_position);
}

} // namespace fondara

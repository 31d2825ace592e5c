/*
 * Keeps a row's values packed: a bitmap marks the fields that differ from their type's empty
 * value, and a vector holds those values in field order, behind a place set aside for the first
 * field. Reads turn a field's position into a slot by counting the bits below it. Writes change
 * the bitmap and the vector as a pair, and a row with no bit set keeps no elements, so the
 * defaulted equality can compare the two directly. Sorting works on values computed beforehand and
 * moves the rows only once their order is known.
 */
#include "store/row.h"

#include "base/clock.h"
#include "base/german.h"

#include <bit>
#include <limits>
#include <numeric>

namespace fondara {

namespace {

Value initialValue(const FieldDeclaration& declared, const Selection& selection)
{
    // The sources are tried in this order and the first one declared wins; a null constant at the
    // end stands for the type's empty value.
    if (declared.initialChoice)
        return selection.*declared.initialChoice;
    if (declared.initialText)
        return selection.*declared.initialText;
    if (declared.initialNow)
        return declared.type == Type::Date ? Value(Clock::today()) : Value(Clock::now());
    return declared.initial.isNull() ? Value::emptyOf(declared.type) : declared.initial;
}

/// One step of an order, computed once for every row.
class SortColumn
{
public:
    // Fills just one of the two vectors, with one entry for each row in the order of `rows`. Text
    // goes through German collation keys unless the key asks for bytewise order.
    SortColumn(const std::vector<const Row*>& rows, const SortKey& key)
        : m_sign(key.isDescending ? -1 : 1)
    {
        const bool collated = key.term.type() == Type::Text && !key.isBytewise;
        for (const Row* row : rows) {
            Value value = key.term.evaluate(*row);
            if (collated)
                m_collated.push_back(german::sortKey(value.as<QString>()));
            else
                m_plain.push_back(std::move(value));
        }
    }

    // Takes indexes into the `rows` given to the constructor. An empty m_plain means the column is
    // collated. The sign turns the result round for a descending key, so 3 against 5 gives a
    // positive number there.
    int compare(int a, int b) const
    {
        return m_sign
               * (m_plain.empty() ? m_collated[a].compare(m_collated[b])
                                  : m_plain[a].compare(m_plain[b]));
    }

private:
    int m_sign;
    std::vector<Value> m_plain;
    std::vector<QCollatorSortKey> m_collated;
};

/// As std::popcount, which calls into the runtime where the processor is not known to count bits
/// itself.
int bitsIn(std::uint64_t word)
{
    // Each pair of bits becomes the count of its own bits: 11 minus 01 gives 10, which is two. The
    // next lines add these up into groups of four and then eight bits.
    word -= (word >> 1) & 0x5555'5555'5555'5555;
    word = (word & 0x3333'3333'3333'3333) + ((word >> 2) & 0x3333'3333'3333'3333);
    word = (word + (word >> 4)) & 0x0f0f'0f0f'0f0f'0f0f;
    // The multiplication sums the eight byte counts into the top byte, which has room for them
    // since the total is at most 64.
    return int((word * 0x0101'0101'0101'0101) >> 56);
}

} // namespace

Row::Row(const Relation& relation) : m_relation(&relation)
{
    // Positions index m_held without a further check, so this limit keeps them inside the array.
    if (relation.fieldCount() > maxFields)
        throw std::logic_error(relation.name().toStdString() + " has too many columns for a row");
}

Row::Row(const Relation& relation, std::vector<Value> values) : Row(relation)
{
    if (std::ssize(values) != relation.fieldCount())
        throw std::logic_error("a row of " + relation.name().toStdString()
                               + " was given the wrong number of values");
    // Keeps the values that are not empty at the front, in their order, the first field's in
    // the first place even where it is empty.
    size_t kept = 1;
    // Given 0, 5, 0, 7 for four integer fields, bits 1 and 3 are set and the vector ends as null,
    // 5, 7.
    for (int position = 0; position < std::ssize(values); ++position) {
        Value& value = values[size_t(position)];
        if (value.isEmptyOf(relation.fieldAt(position).type())) {
            // An empty key is stored as null, as setAt() leaves it, so that rows built either way
            // compare equal.
            if (position == 0)
                value = Value();
            continue;
        }
        m_held[size_t(position / 64)] |= std::uint64_t(1) << (position % 64);
        if (position > 0) {
            // Avoids moving a value onto itself while nothing has been skipped yet.
            if (kept != size_t(position))
                values[kept] = std::move(value);
            ++kept;
        }
    }
    // `kept` counts the first field's place even if nothing is held, so that case is cut to no
    // elements at all.
    values.resize(std::ranges::any_of(m_held, [](std::uint64_t word) { return word != 0; }) ? kept
                                                                                            : 0);
    // Gives memory back once more than a quarter would be spare: 10 values kept out of 40 exceed
    // the limit of 12.
    if (values.capacity() > values.size() + values.size() / 4)
        values.shrink_to_fit();
    m_values = std::move(values);
}

Row Row::initial(const Relation& relation, const Selection& selection, const Assignments& values)
{
    std::vector<Value> defaults;
    defaults.reserve(relation.fieldCount());
    for (const Field* field : relation.fields())
        defaults.push_back(initialValue(field->declaration(), selection));
    Row row(relation, std::move(defaults));
    // The assigned expressions are evaluated against the defaults just filled in.
    row.set(values);
    return row;
}

// Counts the held fields before `position`. With fields 0, 3 and 5 held, position 5 starts at slot
// 0 and finds two bits below it, so slot 2; with the key empty it starts at 1 and finds one bit,
// again slot 2.
int Row::slotOf(int position) const
{
    if (position == 0)
        return 0;
    const int word = position / 64;
    // After the first field's place, which the first word's lowest bit stands for.
    int slot = 1 - int(m_held[0] & 1);
    for (int before = 0; before < word; ++before)
        slot += bitsIn(m_held[size_t(before)]);
    const std::uint64_t below = (std::uint64_t(1) << (position % 64)) - 1;
    return slot + bitsIn(m_held[size_t(word)] & below);
}

int Row::key() const
{
    // The key is the first field.
    return holds(0) ? m_values.front().as<int>() : 0;
}

// For a held field the reference points into m_values, so it must not be kept across a write to
// the row.
const Value& Row::value(const Field& field) const
{
    const int position = m_relation->positionOf(field);
    return holds(position) ? m_values[size_t(slotOf(position))] : Value::emptyOf(field.type());
}

// Walks the set bits and the wanted positions side by side, counting the slot along instead of
// calling slotOf() for each field. The positions must ascend strictly, since each held field is
// matched once, and `values` must be at least as long as `positions`.
void Row::valuesAt(std::span<const int> positions, std::span<const Value*> values) const
{
    auto wanted = positions.begin();
    auto found = values.begin();
    // Each position asked for before the next one held is empty, but for the first field's.
    const auto emptyUpTo = [&](int held) {
        for (; wanted != positions.end() && *wanted < held; ++wanted, ++found) {
            *found = *wanted == 0 && holds(0)
                         ? &m_values.front()
                         : &Value::emptyOf(m_relation->fieldAt(*wanted).type());
        }
    };
    size_t slot = 1; // past the first field's place
    for (size_t word = 0; word < m_held.size() && wanted != positions.end(); ++word) {
        // Clearing the lowest set bit moves on to the next held field. The slot advances for
        // unwanted fields too, and the first field is masked out because its place is fixed.
        for (std::uint64_t bits =
                 m_held[word] & (word == 0 ? ~std::uint64_t(1) : ~std::uint64_t(0));
             bits != 0; bits &= bits - 1, ++slot) {
            const int held = int(word * 64) + std::countr_zero(bits);
            emptyUpTo(held);
            if (wanted != positions.end() && *wanted == held) {
                *found++ = &m_values[slot];
                ++wanted;
            }
        }
    }
    // What is still wanted lies past the last held field, or is the first field when no other is
    // held.
    emptyUpTo(std::numeric_limits<int>::max());
}

void Row::setValue(const Field& field, const Value& value)
{
    setAt(m_relation->positionOf(field), field.fitted(value));
}

void Row::setAt(int position, Value value)
{
    const auto wordAt = size_t(position / 64);
    const std::uint64_t bit = std::uint64_t(1) << (position % 64);
    std::uint64_t& word = m_held[wordAt];
    if (value.isEmptyOf(m_relation->fieldAt(position).type())) {
        if (word & bit) {
            // The first place stays, so the other values keep their slots.
            if (position == 0)
                m_values.front() = Value();
            else
                m_values.erase(m_values.begin() + slotOf(position));
            word &= ~bit;
            // Without any held field the reserved place goes too, as in a newly made row.
            if (std::ranges::all_of(m_held, [](std::uint64_t w) { return w == 0; }))
                m_values.clear();
        }
        return;
    }
    if (word & bit) {
        m_values[size_t(slotOf(position))] = std::move(value);
        return;
    }
    if (m_values.empty()) {
        m_values.reserve(8);
        m_values.emplace_back(); // the first field's place
    }
    if (position == 0) {
        // The key, which many rows are given last, takes its place without moving the others.
        m_values.front() = std::move(value);
        word |= bit;
        return;
    }
    // Most rows are filled in the order of their fields, and a value past all others is appended
    // without counting where it goes.
    const bool isLast = (word & ~(bit - 1)) == 0
                        && std::all_of(m_held.begin() + std::ptrdiff_t(wordAt) + 1, m_held.end(),
                                       [](std::uint64_t w) { return w == 0; });
    const auto slot = isLast ? std::ptrdiff_t(m_values.size()) : slotOf(position);
    if (m_values.size() == m_values.capacity()) {
        // Grows by a quarter rather than doubling, since many rows are kept as they were filled,
        // and moves each value only once.
        std::vector<Value> grown;
        // Room grows by at least 8: from 8 values to 16, from 40 to 50.
        grown.reserve(m_values.size() + std::max<size_t>(8, m_values.size() / 4));
        const auto moved = [&](std::ptrdiff_t at) {
            return std::make_move_iterator(m_values.begin() + at);
        };
        grown.insert(grown.end(), moved(0), moved(slot));
        grown.push_back(std::move(value));
        grown.insert(grown.end(), moved(slot), moved(std::ssize(m_values)));
        m_values = std::move(grown);
    } else {
        m_values.insert(m_values.begin() + slot, std::move(value));
    }
    // The bit is set once the value is in place, so an allocation that throws leaves no bit
    // without a value.
    word |= bit;
}

void Row::set(const Assignments& values)
{
    // Computing everything before the first write lets two fields swap: with a = 1 and b = 2,
    // assigning each the other gives a = 2 and b = 1. For a field assigned twice the last value
    // stays.
    std::vector<Value> computed;
    for (const Assignment& assignment : values)
        computed.push_back(assignment.term.evaluate(*this));
    for (size_t i = 0; i < values.size(); ++i)
        setValue(*values[i].field, computed[i]);
}

std::vector<int> sortedPositions(const std::vector<const Row*>& rows, const Order& order)
{
    std::vector<int> positions(rows.size());
    std::iota(positions.begin(), positions.end(), 0);
    // Fewer than two rows need no comparison, so SortColumn never compares without entries.
    if (order.empty() || rows.size() < 2)
        return positions;

    std::vector<SortColumn> columns;
    for (const SortKey& key : order)
        columns.emplace_back(rows, key);
    // The first column that tells two rows apart decides; later ones only break ties.
    std::ranges::stable_sort(positions, [&](int a, int b) {
        for (const SortColumn& column : columns) {
            if (const int sign = column.compare(a, b))
                return sign < 0;
        }
        return false;
    });
    return positions;
}

void sortRows(std::vector<Row>& rows, const Order& order)
{
    if (order.empty())
        return;
    std::vector<const Row*> addresses;
    for (const Row& row : rows)
        addresses.push_back(&row);
    std::vector<Row> sorted;
    sorted.reserve(rows.size());
    // The addresses point into `rows`, so the whole order is computed before the first row is
    // moved out. Each position occurs once, so no row is moved twice.
    for (const int position : sortedPositions(addresses, order))
        sorted.push_back(std::move(rows[position]));
    rows = std::move(sorted);
}

} // namespace fondara

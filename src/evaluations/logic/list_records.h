#pragma once

// The rows that the list evaluations read, and what they make of them.

#include "base/german.h"
#include "evaluations/logic/evaluation_source.h"
#include "store/store.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <numeric>
#include <variant>

namespace fondara::list_records {

/// The names of a query's columns, as the code spells them.
class RecordNames
{
public:
    explicit RecordNames(const std::vector<QString>& names);

    /// The column of `name`. Where the code names a column many times over, it does so with the
    /// same literal text: its address finds the column again after the first search.
    size_t indexOf(const char* name) const
    {
        const size_t slot = (reinterpret_cast<std::uintptr_t>(name) >> 3) % m_seen.size();
        const auto& [seen, index] = m_seen[slot];
        if (seen == name && std::strcmp(m_spelt[index].constData(), name) == 0)
            return index;
        return search(name, slot);
    }

private:
    size_t search(const char* name, size_t slot) const;

    std::vector<QByteArray> m_spelt;
    mutable std::array<std::pair<const char*, size_t>, 64> m_seen{};
};

/// The values of one query row by the names of the source columns asked for.
class Record
{
public:
    Record(std::shared_ptr<const RecordNames> names, std::vector<Value> values)
        : m_names(std::move(names))
        , m_values(std::move(values))
    {}
    const Value& operator[](const char* name) const { return m_values[m_names->indexOf(name)]; }
    int number(const char* name) const { return (*this)[name].as<int>(); }
    Money amount(const char* name) const { return (*this)[name].as<Money>(); }
    QString text(const char* name) const { return (*this)[name].as<QString>().trimmed(); }
    bool isNull(const char* name) const { return (*this)[name].isNull(); }
    const Value& at(size_t index) const { return m_values[index]; }
    /// Gives up the values once they are read, so that a long list and the rows made from it are
    /// not held whole side by side.
    void release() { std::vector<Value>().swap(m_values); }

private:
    std::shared_ptr<const RecordNames> m_names;
    std::vector<Value> m_values;
};

/// Reads the outputs under `names`, one for each.
std::vector<Record> readRecords(Store& store, const Select& query,
                                const std::vector<QString>& names,
                                const std::vector<Term>& outputs);

/// The rows of a query by their key, for what many positions share: a section's or a profile's
/// texts, read once for each rather than joined to every position.
class Lookup
{
public:
    /// The columns of `source` under `names`, of the rows of `query` by `key`.
    Lookup(Store& store, const Select& query, const Term& key, const EvaluationSource& source,
           const std::vector<const char*>& names);
    Lookup(const Lookup&) = delete;

    /// Null where there is none, which then reads empty, as an outer join gives it.
    const Record* find(int key) const { return m_byKey.value(key); }

private:
    std::vector<Record> m_records;
    QHash<int, const Record*> m_byKey;
};

/// What a looked-up record holds, or nothing where there is none.
QString textOf(const Record* record, const char* name);
int numberOf(const Record* record, const char* name);
Money amountOf(const Record* record, const char* name);

/// A record of a position or a group, with its section and profile as looked up.
struct WithShared
{
    Record* own;
    const Record* section;
    const Record* profile;
};

/// Each of `records`, which have "ba_id" and "kp_id", with what `sections` and `profiles` hold.
std::vector<WithShared> withShared(std::vector<Record>& records, const Lookup& sections,
                                   const Lookup& profiles);

QString orElse(const QString& text, const QString& fallback);

QString areaWord(int bereich);

QString statusLetter(int status);

QString buildingText(int building, int category, const QString& type, const QString& name);

QString monumentTitle(const QHash<int, QString>& states, int bulaId);

using GermanKey = std::vector<std::variant<QString, int>>;

/// The keys of each of `items`, each text replaced by its rank in German order at its place in
/// the keys, so that the keys compare as numbers: the parts of item n are `width` numbers from
/// n * `width`. The keys are made once for each item; each text is ranked once, since many items
/// share their texts.
template<class Item>
std::vector<int> germanParts(const std::vector<Item>& items,
                             const std::function<GermanKey(const Item&)>& keys, size_t& width)
{
    std::vector<int> parts;
    width = 0;
    if (items.empty())
        return parts;
    GermanKey key = keys(items.front());
    width = key.size();
    parts.resize(items.size() * width);
    // Each text at its place in the keys, numbered as first met; the numbers become ranks below.
    std::vector<bool> isText(width);
    for (size_t part = 0; part < width; ++part)
        isText[part] = std::holds_alternative<QString>(key[part]);
    std::vector<QHash<QString, int>> numbers(width);
    std::vector<std::vector<QString>> texts(width);
    for (size_t n = 0; n < items.size(); ++n) {
        if (n > 0)
            key = keys(items[n]);
        for (size_t part = 0; part < width; ++part) {
            int& out = parts[n * width + part];
            if (!isText[part]) {
                out = std::get<int>(key[part]);
                continue;
            }
            const QString& text = std::get<QString>(key[part]);
            auto known = numbers[part].constFind(text);
            if (known == numbers[part].constEnd()) {
                known = numbers[part].insert(text, int(texts[part].size()));
                texts[part].push_back(text);
            }
            out = *known;
        }
    }
    for (size_t part = 0; part < width; ++part) {
        if (!isText[part])
            continue;
        std::vector<std::pair<QCollatorSortKey, int>> sorted;
        sorted.reserve(texts[part].size());
        for (size_t number = 0; number < texts[part].size(); ++number)
            sorted.emplace_back(german::sortKey(texts[part][number]), int(number));
        std::ranges::sort(
            sorted, [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
        std::vector<int> rankOf(sorted.size());
        int rank = 0;
        for (size_t n = 0; n < sorted.size(); ++n) {
            // Texts that collate alike share a rank, and keep the order of their items.
            if (n > 0 && sorted[n - 1].first.compare(sorted[n].first) != 0)
                ++rank;
            rankOf[size_t(sorted[n].second)] = rank;
        }
        for (size_t n = 0; n < items.size(); ++n)
            parts[n * width + part] = rankOf[size_t(parts[n * width + part])];
    }
    return parts;
}

/// Whether the parts of item a come before those of item b, as germanParts() gives them.
inline bool isBefore(const std::vector<int>& parts, size_t width, size_t a, size_t b)
{
    const auto first = parts.begin() + std::ptrdiff_t(a * width);
    const auto second = parts.begin() + std::ptrdiff_t(b * width);
    return std::lexicographical_compare(first, first + std::ptrdiff_t(width), second,
                                        second + std::ptrdiff_t(width));
}

/// Sorts in the order of the keys, texts in German order; items whose keys collate alike keep
/// their order.
template<class Item>
void sortGerman(std::vector<Item>& items, std::function<GermanKey(const Item&)> keys)
{
    size_t width = 0;
    const std::vector<int> parts = germanParts(items, keys, width);
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::ranges::stable_sort(order,
                             [&](size_t a, size_t b) { return isBefore(parts, width, a, b); });
    std::vector<Item> sorted;
    sorted.reserve(items.size());
    for (const size_t n : order)
        sorted.push_back(std::move(items[n]));
    items = std::move(sorted);
}

/// The place of each of `items` in the German order of their keys, from 0; items whose keys
/// collate alike share one. Many items that share a few records are put in order faster by the
/// ranks of those records than by their texts.
template<class Item>
std::vector<int> germanRanks(const std::vector<Item>& items,
                             std::function<GermanKey(const Item&)> keys)
{
    size_t width = 0;
    const std::vector<int> parts = germanParts(items, keys, width);
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::ranges::sort(order, [&](size_t a, size_t b) { return isBefore(parts, width, a, b); });
    std::vector<int> ranks(items.size());
    int rank = 0;
    for (size_t n = 0; n < order.size(); ++n) {
        if (n > 0 && isBefore(parts, width, order[n - 1], order[n]))
            ++rank;
        ranks[order[n]] = rank;
    }
    return ranks;
}

/// Minimum of a column, for values that are the same in every row of a group.
Term same(const Term& term);

Term sumOf(const Term& term, const Predicate& only = {});

std::vector<int> accountIds(const std::vector<Row>& accounts, size_t most);

/// Puts `items` in the order of the numbers that `numbersOf` gives each, compared one after
/// another, which must tell every two items apart. The numbers are packed once for each item, in
/// pairs, and the items moved once, which is quicker than comparing their members as tuples.
template<size_t count, class Item>
void sortByNumbers(std::vector<Item>& items,
                   const std::function<std::array<int, count>(const Item&)>& numbersOf)
{
    constexpr size_t words = (count + 1) / 2;
    // Each number's bits with the sign flipped compare as the numbers do.
    const auto unsignedOf = [](int number) {
        return std::uint64_t(std::uint32_t(number) ^ 0x80000000u);
    };
    std::vector<std::pair<std::array<std::uint64_t, words>, size_t>> keys;
    keys.reserve(items.size());
    for (size_t n = 0; n < items.size(); ++n) {
        const std::array<int, count> numbers = numbersOf(items[n]);
        std::array<std::uint64_t, words> packed{};
        for (size_t at = 0; at < count; ++at)
            packed[at / 2] |= unsignedOf(numbers[at]) << (at % 2 == 0 ? 32 : 0);
        keys.emplace_back(packed, n);
    }
    std::ranges::sort(keys, {}, &std::pair<std::array<std::uint64_t, words>, size_t>::first);
    std::vector<Item> sorted;
    sorted.reserve(items.size());
    for (const auto& key : keys)
        sorted.push_back(std::move(items[key.second]));
    items = std::move(sorted);
}

} // namespace fondara::list_records

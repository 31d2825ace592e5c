#pragma once

// What the list evaluations of types 3 to 5 and 7 share: the texts of the buildings that their
// sections name, the sections read once, and the German order of what many rows share.

#include "evaluations/logic/list_records.h"
#include "projects/tables/sections.h"

#include <memory>
#include <unordered_map>

namespace fondara::list_records {

inline const QString sectionProgress = "Datenermittlung für Bauabschnitt ";

/// The text of each object that a section names, made once for all the sections and projects that
/// share the object.
class BuildingTexts
{
public:
    QString of(const Record* section);

private:
    QHash<int, QString> m_made;
};

/// The German rank of each record that `items` name through `recordOf`, by the keys of the
/// record, given to the items through `rankOf`; a missing record ranks as one whose texts are
/// empty.
template<class Item>
void rankShared(std::vector<Item>& items, const Record* Item::*recordOf, int Item::*rankOf,
                std::function<GermanKey(const Record* const&)> keys)
{
    std::unordered_map<const Record*, size_t> placeOf;
    std::vector<const Record*> records;
    std::vector<size_t> places;
    places.reserve(items.size());
    for (const Item& item : items) {
        const auto [place, isNew] = placeOf.try_emplace(item.*recordOf, records.size());
        if (isNew)
            records.push_back(item.*recordOf);
        places.push_back(place->second);
    }
    const std::vector<int> ranks = germanRanks<const Record*>(records, std::move(keys));
    for (size_t n = 0; n < items.size(); ++n)
        items[n].*rankOf = ranks[places[n]];
}

/// Every section that `items` name, with what `sectionsWithDetails` joins to it, read once.
template<class Item>
std::unique_ptr<Lookup> sectionsOf(Store& store, const std::vector<Item>& items,
                                   const EvaluationSource& source,
                                   const std::vector<const char*>& names)
{
    std::vector<int> sections;
    sections.reserve(items.size());
    for (const Item& item : items)
        sections.push_back(item.section);
    // Sorted as numbers, which is quicker than as the values that the condition sorts them by.
    std::ranges::sort(sections);
    const auto [end, last] = std::ranges::unique(sections);
    sections.erase(end, last);
    std::vector<Value> keys(sections.begin(), sections.end());
    return std::make_unique<Lookup>(
        store, sectionsWithDetails().where(isOneOf(db::bgabschnitte.lfdnr, std::move(keys))),
        db::bgabschnitte.lfdnr, source, names);
}

} // namespace fondara::list_records

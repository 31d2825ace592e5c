/*
 * Turns the filled-in search fields into one condition in which all of them must hold, and sorts
 * objects by postcode. Postcodes are compared as numbers in both places, by way of leadingNumber,
 * while the other fields are matched as text prefixes.
 */
#include "objects/logic/object_search.h"

#include "objects/tables/object_views.h"

namespace fondara {

using namespace db;

namespace {

/// 0 for a text that begins with no digit.
qint64 leadingNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    const auto end = std::ranges::find_if_not(trimmed, [](QChar c) { return c.isDigit(); });
    // "01067" gives 1067; an empty text gives 0.
    return trimmed.left(end - trimmed.begin()).toLongLong();
}

Predicate hasPostcode(const std::vector<Row>& objects, const QString& prefix)
{
    std::set<QString> matching;
    for (const Row& object : objects) {
        const QString postcode = object[objekte.plz];
        // Compares as many characters as were typed: "10" finds "10115". The stored spellings that
        // match are collected from the given objects, so a postcode that occurs in none of them is
        // not found.
        if (leadingNumber(postcode.left(prefix.size())) == leadingNumber(prefix))
            matching.insert(postcode);
    }
    return in(objekte.plz, matching);
}

} // namespace

Predicate ObjectSearch::condition(const std::vector<Row>& objects) const
{
    const std::pair<const Column<QString>&, const QString&> prefixes[] = {
        {objektev.objart, objart},  {objekte.ort, ort},        {objekte.wopla, wopla},
        {objekte.strasse, strasse}, {objektev.ebene2, ebene2}, {objektev.ebene3, ebene3},
        {objektev.ebene4, ebene4},
    };
    std::vector<Predicate> conditions;
    for (const auto& [field, prefix] : prefixes) {
        // A blank field sets no condition.
        if (!prefix.trimmed().isEmpty())
            conditions.push_back(matches(field, prefix.trimmed(), TextMatch::Prefix));
    }
    if (!plz.trimmed().isEmpty())
        conditions.push_back(hasPostcode(objects, plz.trimmed()));
    return allOf(conditions);
}

void sortByPostcode(std::vector<Row>& objects)
{
    // By number 1067 comes before 10115, which as text would be the other way round. The stable
    // sort keeps the former order among equal postcodes, and those without leading digits come
    // first.
    std::ranges::stable_sort(objects, {},
                             [](const Row& object) { return leadingNumber(object[objekte.plz]); });
}

} // namespace fondara

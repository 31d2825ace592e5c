/*
 * Turns ids into text for display by querying the store, with a placeholder or an empty text where
 * no row is found. The title look-ups share one search that serves tables and views alike, and the
 * functions that return a hash read all rows in one query. Other functions put a text together
 * from several columns, or load a saved filter as a condition. Nothing is kept here between calls,
 * so each call asks the store again.
 */
#include "shell/logic/lookups.h"

#include "objects/tables/addresses.h"
#include "projects/tables/filter_sets.h"
#include "shell/tables/protocols.h"
#include "shell/tables/users.h"
#include "store/saved_predicate.h"

namespace fondara {

using namespace db;

namespace {

std::optional<QString> findTitel(Store& data, const Relation& relation, int id)
{
    const Field* titel = relation.findField("titel");
    if (!titel || id <= 0)
        return {};
    const Predicate byKey = isOneOf(relation.keyField(), {Value(id)});
    // A view is read under the store's current selection, a table without it. A relation that is
    // neither makes the reference cast throw `std::bad_cast`.
    const auto* view = dynamic_cast<const View*>(&relation);
    const std::vector<Row> rows = view ? data.rows(*view, data.selection(), byKey)
                                       : data.rows(dynamic_cast<const Table&>(relation), byKey);
    if (rows.empty())
        return {};
    return rows.front().value(*titel).as<QString>().trimmed();
}

QString fullName(const QString& firstName, const QString& surname)
{
    // The outer trim removes the joining blank when one of the names is empty.
    return (firstName.trimmed() + ' ' + surname.trimmed()).trimmed();
}

} // namespace

QString getLibTitel(Store& data, const Relation& library, int id)
{
    return findTitel(data, library, id).value_or("");
}

QString getTitel(Store& data, int id, const Relation& view)
{
    return findTitel(data, view, id).value_or("???");
}

QHash<int, QString> titlesOf(Store& data, const Column<QString>& column)
{
    const Table& table = *column.relation().baseTable();
    QHash<int, QString> titles;
    for (const auto& [key, title] : data.list(from(table), table.keyColumn(), column))
        titles.insert(key, title.trimmed());
    return titles;
}

QString getEbeneName(Store& data, Strukturebene level, LevelCaption which)
{
    const std::optional<Row> row = data.first(struktur, struktur.ebene == level);
    if (!row)
        return "???: ";
    return (*row)[which == LevelCaption::Long ? struktur.titel : struktur.kuerzel].trimmed();
}

QString getSBName(Store& data, int clerkId)
{
    const std::optional<Row> clerk = data.find(sachbear, clerkId);
    // The placeholder stands for a missing row only; an empty name in an existing row comes back
    // as it is.
    return clerk ? (*clerk)[sachbear.bezeich_sb] : "??";
}

QString getUserName(Store& data, int userId)
{
    const std::optional<Row> user = data.find(sysuser, userId);
    return user ? fullName((*user)[sysuser.vorname], (*user)[sysuser.name]) : "???";
}

QHash<int, QString> userNames(Store& data)
{
    QHash<int, QString> names;
    for (const auto& [key, firstName, surname] :
         data.list(from(sysuser), sysuser.lfdnr, sysuser.vorname, sysuser.name))
        names.insert(key, fullName(firstName, surname));
    return names;
}

QString getAngmUser(Store& data, int userId)
{
    return data.value(from(sysuser).where(sysuser.lfdnr == userId), sysuser.name).trimmed();
}

QString getULevelText(Store& data, int userId)
{
    // Asked as a list, because an empty list tells a missing row from a title that is blank, which
    // is returned as "".
    const auto titles = data.values(
        from(sysuser).join(level, level.lfdnr == sysuser.ulevel_id).where(sysuser.lfdnr == userId),
        level.titel);
    return titles.empty() ? "???" : titles.front().trimmed();
}

QString getAnschrift(Store& data, Strukturebene level, int recordId, int addressId)
{
    // An explicit address wins over the links. Ordering by `lfdnr` makes the choice among several
    // links the same each time.
    if (addressId == 0) {
        addressId =
            data.value(from(vk_adressen)
                           .where(vk_adressen.vk_ebene == level && vk_adressen.vk_id == recordId)
                           .orderBy({vk_adressen.lfdnr}),
                       vk_adressen.adress_id);
    }
    return data.value(from(adressen).where(adressen.lfdnr == addressId), adressen.anschrift);
}

QString getTreeAdresse(Store& data, int addressId)
{
    const std::optional<Row> address = data.find(adressen, addressId);
    return address ? getTreeAdresse(*address) : QString();
}

QString getTreeAdresse(const Row& address)
{
    QString line;
    // Empty columns bring no separator, and the first part found gets none either. "Amt", "", "Weg
    // 1", "12345" and "Stadt" give "Amt, Weg 1, 12345 - Stadt"; the town alone gives "Stadt".
    const auto append = [&](const char* separator, const Column<QString>& column) {
        const QString part = address[column].trimmed();
        if (!part.isEmpty())
            line += line.isEmpty() ? part : separator + part;
    };
    for (const auto* column :
         {&adressen.adresse1, &adressen.adresse2, &adressen.strasse, &adressen.plz})
        append(", ", *column);
    append(" - ", adressen.ort);
    return line;
}

QString getTreeText(Store& store, const QString& key, const Table& tree)
{
    // `tree` must be a TreeTable, or the cast throws `std::bad_cast`.
    const auto& nodes = dynamic_cast<const TreeTable&>(tree);
    const std::optional<Row> node = store.first(nodes, nodes.key == key);
    return node && !key.isEmpty() ? (*node)[nodes.text].trimmed() : "???";
}

Result<Predicate> getTabFilter(Store& data, const Relation& view, int filterId)
{
    // A set with blank text and a missing one both reach loadPredicate() as an empty text.
    const QString saved =
        data.value(from(sysfilter).where(sysfilter.lfdnr == filterId), sysfilter.filter);
    return loadPredicate(saved.trimmed(), view);
}

QString getKomplString(const QString& first, const QString& second)
{
    const QString a = first.trimmed();
    const QString b = second.trimmed();
    if (a.isEmpty() && b.isEmpty())
        return "????";
    // Every text contains the empty one, so this also returns `a` when `b` is empty, and the next
    // line does the reverse. "Schule" and "Grundschule" give "Grundschule"; "Nord" and "West" give
    // "Nord - West".
    if (a.contains(b, Qt::CaseInsensitive))
        return a;
    return b.contains(a, Qt::CaseInsensitive) ? b : a + " - " + b;
}

QString getGebKat(int category)
{
    // Category 3 is 'A' + 2, thus "C"; 0 and 6 are out of range and give one blank.
    return category >= 1 && category <= 5 ? QString(QChar(u'A' + category - 1)) : QString(" ");
}

} // namespace fondara

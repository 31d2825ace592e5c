/*
 * Fills the example data with accounts, their types and the profiles that join the two, and hangs
 * account and profile into a tree for display. addAccounts() walks through the fixed groups, and
 * typesOf() stretches the payable ones until the number of profiles suits the size. Each row is
 * added before those that refer to it, because they need its key. Payable profiles also get
 * managers and rights from addCare(). The returned profiles carry the keys and titles, so a caller
 * need not read the tables again.
 */
#include "example/accounts.h"

#include "accounts/tables/account.h"
#include "accounts/tables/account_care.h"
#include "base/tree_key.h"

namespace fondara::example {

using namespace db;

namespace {

// One account with the types that it always has, whatever the size. `isPayable` is handed down to
// its types, profiles and tree nodes, and decides whether the group gets special programmes and
// managers.
struct Group
{
    QString title;
    bool isPayable;
    QStringList types;
    QString purpose;
};

// clang-format off
const Group groups[] = {
    {grants, true, {"Kirchen", "Pfarrhäuser", "Gemeindehäuser", "Kindertagesstätten"},
     "Zuweisungen der Landeskirche für die Gebäude der Gemeinden."},
    {"Denkmalpflegefonds", true, {"Bausubstanz", "Kunstgut"}, "Denkmalbedingter Mehraufwand."},
    {"Klimaschutzfonds", true, {"Wärmeversorgung", "Dämmung"}, "Maßnahmen, die Energie sparen."},
    {"Orgel- und Glockenfonds", true, {"Orgeln", "Glocken"}, "Instrumente und Geläute."},
    {"Härtefonds", true, {"Sofortmaßnahmen", "Strukturhilfe"}, "Für Gemeinden ohne Rücklagen."},
    {ownFunds, false, {"Baurücklage", "Spenden", "Haushaltsmittel"}, "Mittel der Gemeinden."},
    {thirdParties, false, {"Land", "Kommune", "Stiftungen"}, "Gehen unmittelbar an die Gemeinden."},
    {loans, false, {"Bankdarlehen", "Innere Anleihe"}, "Von den Gemeinden aufgenommen."},
};
// clang-format on

/// Its own, and as many special programmes as the size asks for.
QStringList typesOf(const Group& group, int profiles)
{
    // The groups have 20 types of their own, and five groups are payable. For 60 profiles each
    // payable group thus gets (60 - 20) / 5 = 8 special programmes. The division rounds down, so
    // 63 also gives 60 profiles, and a size of 20 or less adds none.
    int usual = 0;
    int payableGroups = 0;
    for (const Group& each : groups) {
        usual += int(each.types.size());
        payableGroups += each.isPayable;
    }
    QStringList types = group.types;
    for (int number = 1; group.isPayable && number <= (profiles - usual) / payableGroups; ++number)
        types << QString("Sonderprogramm %1").arg(number, 2, 10, QChar(u'0'));
    return types;
}

void addNode(Workshop& shop, const QString& parent, const QString& key, const QString& text,
             bool isPayable)
{
    shop.add(kvtree, {{kvtree.key, key},
                      {kvtree.parent, parent},
                      {kvtree.text, text},
                      {kvtree.marker1, isPayable}});
}

// Leaves two or three managers and one or two rights for a profile. The deputy has it in both
// years; if it is also hers, the account manager joins for this year and the deputy is noted as
// such.
void addCare(Workshop& shop, const Staff& staff, const Profile& profile)
{
    const bool isHers = profile.group == grants || profile.id % 2 == 0;
    // Deals the profiles out in turn: with three financial clerks, profile 7 goes to the one at
    // index 1. The list must not be empty.
    const int deputy = staff.financial[profile.id % staff.financial.size()].key();
    const auto addManager = [&](int clerk, int year, const QString& note) {
        shop.add(ktofuehrer, {{ktofuehrer.kp_id, profile.id},
                              {ktofuehrer.kf_id, clerk},
                              {ktofuehrer.von, QDate(year, 1, 1)},
                              {ktofuehrer.bis, QDate(year, 12, 31)},
                              {ktofuehrer.status, year == shop.thisYear()},
                              {ktofuehrer.info, note}});
    };
    addManager(deputy, shop.thisYear() - 1, "");
    addManager(deputy, shop.thisYear(), isHers ? "Vertretung" : "");
    if (isHers) {
        addManager(staff.accountManager, shop.thisYear(), "");
        shop.add(kprechte, {{kprechte.kp_id, profile.id}, {kprechte.sb_id, staff.accountManager}});
    }
    shop.add(kprechte, {{kprechte.kp_id, profile.id},
                        {kprechte.sb_id, shop.dice.pick(staff.technical).key()}});
}

} // namespace

std::vector<Profile> addAccounts(Workshop& shop, const Staff& staff)
{
    std::vector<Profile> profiles;
    std::map<QString, int> typeIds;
    for (const Group& group : groups) {
        Row& account = shop.add(fmag, {{fmag.titel, group.title},
                                       {fmag.info, group.purpose},
                                       {fmag.auszahlbar, group.isPayable},
                                       {fmag.splitten, group.title == grants}});
        const int groupId = account.key();
        // Can only be set now, as the number is made from the key that the row got when it was
        // added: key 1 gives 9110.
        account.set(fmag.ktonum, QString::number(9100 + 10 * groupId));
        // The accounts hang below the node treeKey(1, 0), which is not added here, and the
        // profiles below their account.
        addNode(shop, treeKey(1, 0), treeKey(2, groupId), group.title, group.isPayable);

        for (const QString& type : typesOf(group, shop.scale.profiles)) {
            // A title that is not yet in the map gives 0, which stands for a type still to be
            // added, and the reference stores the new key at once. Groups thus share a type of the
            // same title: "Sonderprogramm 01" is one type with a profile in each payable group.
            int& typeId = typeIds[type];
            if (typeId == 0)
                typeId =
                    shop.add(fmae, {{fmae.titel, type}, {fmae.auszahlbar, group.isPayable}}).key();
            const Row& profile = shop.add(ktoprofil, {{ktoprofil.fmag_id, groupId},
                                                      {ktoprofil.fma_id, typeId},
                                                      {ktoprofil.auszahlbar, group.isPayable}});
            addNode(shop, treeKey(2, groupId), treeKey(3, profile.key()), type, group.isPayable);
            // The last value is true for a special programme, recognised by its absence from the
            // group's own types.
            profiles.push_back({profile.key(), groupId, typeId, group.title, type, group.isPayable,
                                !group.types.contains(type)});
            if (group.isPayable)
                addCare(shop, staff, profiles.back());
        }
    }
    return profiles;
}

} // namespace fondara::example

/*
 * Sets up who works with the example data: clerks divided into technical and financial ones, an
 * account manager with a user and rights of her own, the departments, and the details of the
 * office. New rows wait in the workshop, whereas changes to what the store already holds, the
 * system user and sysparam, are written to it at once. The clerks come first, because a department
 * and the second user refer to their keys.
 */
#include "example/staff.h"

#include "example/example.h"
#include "example/names.h"
#include "shell/tables/users.h"

namespace fondara::example {

using namespace db;

namespace {

Row& addClerk(Workshop& shop, const QString& first, const QString& last, const QString& duty)
{
    Row& clerk = shop.add(sachbear, {{sachbear.bezeich_sb, last},
                                     {sachbear.cvorname, first},
                                     {sachbear.info, duty},
                                     {sachbear.fax, "01234 500-199"},
                                     {sachbear.email, mailAddress(first + u' ' + last)}});
    // The extension follows from the key, which exists only after add(): key 12 gives 01234
    // 500-112.
    clerk.set(sachbear.telefon, QString("01234 500-%1").arg(100 + clerk.key()));
    return clerk;
}

// The texts of the two users differ only in the level.
QString savedDefaults(const Workshop& shop, int levelId)
{
    return QString("Objekt:%1;Projekt:%2;Jahr:%3;Level:%4;Sprache:1;Whrg:1;")
        .arg(firstObject)
        .arg(firstProject)
        .arg(shop.thisYear())
        .arg(levelId);
}

// The new user is tied to the clerk through sb_id and to the rights through the new level. The
// columns pw, sprach_id and whg_id are taken over from the row of the system user.
void addAccountUser(Workshop& shop, const Row& systemUser, int clerk)
{
    const int levelId = shop.add(level, {{level.titel, "Kontoführung"}}).key();
    using enum Right;
    for (const Right right : {New, Delete, Save, Print, AccountViewer, AccountBookingForms,
                              TransferBooking, Distribution})
        shop.add(user_level, {{user_level.level_id, levelId}, {user_level.rechte_id, right}});

    shop.add(sysuser, {{sysuser.name, accountUser},
                       {sysuser.vorname, "Ruth"},
                       {sysuser.kz, "RSO"},
                       {sysuser.titel, "Kontoführerin"},
                       {sysuser.pw, systemUser[sysuser.pw]},
                       {sysuser.ulevel_id, levelId},
                       {sysuser.defaults, savedDefaults(shop, levelId)},
                       {sysuser.sprach_id, systemUser[sysuser.sprach_id]},
                       {sysuser.whg_id, systemUser[sysuser.whg_id]},
                       {sysuser.sb_id, clerk}});
}

void describeOffice(Workshop& shop)
{
    shop.store.update(sysparam, Predicate(),
                      {{sysparam.mandant1, "Landeskirche Musterland"},
                       {sysparam.mandant2, "Bauabteilung"},
                       {sysparam.strasse, "Am Stiftshof 1"},
                       {sysparam.plz, "37990"},
                       {sysparam.ort, "Musterstadt"},
                       {sysparam.tel, "01234 500-0"},
                       {sysparam.gjv, QDate(shop.thisYear(), 1, 1)},
                       {sysparam.gjb, QDate(shop.thisYear(), 12, 31)},
                       {sysparam.protkgrp, true},
                       {sysparam.proter, true}});
}

} // namespace

// The store must already hold the system user. There must be at least two clerks: number 1 is the
// first financial one, and the finance department below takes it from front().
Staff addStaff(Workshop& shop)
{
    const Row systemUser = shop.store.find(sysuser, systemUserId).value();
    Staff staff{.systemClerk = systemUser[sysuser.sb_id]};
    for (int number = 0; number < shop.scale.clerks; ++number) {
        const bool isFinancial = number % 3 == 1;
        Row& clerk = addClerk(shop, firstName(number), surname(number),
                              isFinancial ? "Baufinanzierung" : "Baubetreuung");
        // Set before the push, since staff keeps copies and a later change to the pending row
        // would not reach them.
        clerk.set(isFinancial ? sachbear.fit : sachbear.fat, true);
        (isFinancial ? staff.financial : staff.technical).push_back(clerk);
    }
    staff.accountManager = addClerk(shop, "Ruth", accountUser, "Kontoführung").key();
    staff.department = shop.entry(abteilung, "Bauabteilung");
    shop.add(abteilung, {{abteilung.titel, "Finanzabteilung"},
                         {abteilung.abtlt_id, staff.financial.front().key()}});

    addAccountUser(shop, systemUser, staff.accountManager);
    // Goes straight to the store, because this row is already there and not among the pending
    // ones.
    shop.store.update(sysuser, systemUserId,
                      {{sysuser.defaults, savedDefaults(shop, systemLevelId)}});
    describeOffice(shop);
    return staff;
}

} // namespace fondara::example

/*
 * Links addresses to records, and writes a cost estimate and an inventory for an object. Prices
 * and units come from the cost groups and plant classes in the store; quantities and remarks come
 * from the fixed lists here. What varies between objects is computed from the object's number
 * instead of drawn. Entries whose cost group or plant class is not in the store are left out.
 */
#include "example/assessments.h"

#include "objects/tables/addresses.h"
#include "objects/tables/inventory.h"
#include "shell/tables/libraries.h"

namespace fondara::example {

using namespace db;

namespace {

struct Estimate
{
    // Must also stand in the query of addAssessments, otherwise the estimate finds no group and is
    // skipped.
    int kgrp;
    int quantity;
    int renovation; ///< percent
    const char* condition;
};
constexpr Estimate estimates[] = {
    {334, 24, 50, "Kitt und Anstrich schadhaft, einzelne Flügel verzogen."},
    {363, 320, 30, "Ziegel an der Traufe gebrochen, Lattung teils morsch."},
    {421, 1, 100, "Kessel über dreißig Jahre alt, Ersatz steht an."},
    {445, 18, 75, "Leuchten ohne Ersatzteile."},
    {541, 60, 25, "Mauer am Kirchhof an zwei Stellen ausgebrochen."},
    {700, 1, 100, "Planung der Sanierung."},
};

// The table is held by reference: its address later decides which part of the object the row
// belongs to.
struct Inventory
{
    const char* plantClass;
    const InventoryTable& table;
    int quantity;
    const char* remark;
};

// Gives 0 to 3 for object numbers from zero up: number 5 at place 2 makes 35 + 6 = 41, hence 1.
// Over four places in a row each value comes up exactly once.
int hundreds(int objnr, int place)
{
    return (objnr * 7 + place * 3) % 4;
}

} // namespace

void linkAddress(Workshop& shop, int address, Strukturebene level, int record, int objnr)
{
    // Zero stands for no address or no record, and then nothing is linked.
    if (address > 0 && record > 0) {
        shop.add(vk_adressen, {{vk_adressen.adress_id, address},
                               {vk_adressen.vk_ebene, level},
                               {vk_adressen.vk_id, record},
                               {vk_adressen.obj_id, objnr}});
    }
}

void addAssessments(Workshop& shop, int objnr, const Parts& parts)
{
    // Keyed by the group number, so that the loop below finds the row of an estimate directly.
    std::map<int, Row> groups;
    for (Row& group :
         shop.store.rows(kgdin276, in(kgdin276.kgrp, std::vector{334, 363, 421, 445, 541, 700})))
        groups.emplace(group[kgdin276.kgrp], std::move(group));
    const std::vector<Row> periods = shop.store.rows(lib_hzr);
    // Leaves out the inventory as well, since that needs a period too. The return also keeps the
    // remainders by periods.size() below from dividing by zero.
    if (groups.empty() || periods.empty())
        return;
    const QDate day = shop.today;
    for (size_t place = 0; place < std::size(estimates); ++place) {
        const Estimate& estimate = estimates[place];
        const auto group = groups.find(estimate.kgrp);
        // The value 0 drops an estimate. With six places, one or two are dropped for an object,
        // and which ones depends on its number.
        if (group == groups.end() || hundreds(objnr, int(place)) == 0)
            continue;
        const Row& period = periods.at((objnr + place) % periods.size());
        // The period starts a number of years from now and includes its first year: in 2030, a
        // start of 1 and a duration of 5 give 2031 to 2035. Without a duration it is the first
        // year alone.
        const int first = day.year() + period[lib_hzr.beginn];
        const int last = period[lib_hzr.dauer] > 0 ? first + period[lib_hzr.dauer] - 1 : first;
        const Row& costGroup = group->second;
        // Group 700 belongs to no single body and has a fixed price; the others take the body and
        // the middle price of their group. As 0 was skipped above, the factor is 90, 80 or 70.
        shop.add(bkkstsch, {{bkkstsch.obj_id, objnr},
                            {bkkstsch.bk_id, estimate.kgrp == 700 ? 0 : parts.body},
                            {bkkstsch.kgrp_id, costGroup.key()},
                            {bkkstsch.datum, day},
                            {bkkstsch.titel, costGroup[kgdin276.titel]},
                            {bkkstsch.eh_id, costGroup[kgdin276.eh_id]},
                            {bkkstsch.ehpreis,
                             estimate.kgrp == 700 ? 18'000_eur : costGroup[kgdin276.ehprsmid]},
                            {bkkstsch.menge, Decimal::fromUnits(estimate.quantity)},
                            {bkkstsch.faktor, 100 - 10 * hundreds(objnr, int(place))},
                            {bkkstsch.mengedef, estimate.renovation},
                            {bkkstsch.hzr_id, period.key()},
                            {bkkstsch.hzrmin, first},
                            {bkkstsch.hzrmax, last},
                            {bkkstsch.sst_id, shop.entry(lib_sst, "mittlere Schäden")},
                            {bkkstsch.mnsta_id, shop.entry(lib_mnsta, "Instandsetzen")},
                            {bkkstsch.zustand, QString(estimate.condition)}});
    }

    const Inventory inventories[] = {
        {"Ziegeldeckung", bestand_bk, 320, "Dachfläche nach Aufmaß."},
        {"Fenster aus Holz", bestand_gs, 18, "Flügel gängig, Anstrich nötig."},
        {"Innenbeleuchtung", bestand_rm, 12, "Pendelleuchten von 1978."},
    };
    for (const Inventory& inventory : inventories) {
        // The class is found by its exact title.
        const std::optional<Row> plant =
            shop.store.first(kgdin276ak, kgdin276ak.titel == QString(inventory.plantClass));
        if (!plant)
            continue;
        const InventoryTable& t = inventory.table;
        // These columns are common to the inventory tables. The share in mengedef is 10, 30, 50 or
        // 70, and the same for all three rows of an object, as the place is fixed at 1.
        Assignments values{{t.obj_id, objnr},
                           {t.datum, day},
                           {t.ak_id, plant->key()},
                           {t.eh_id, (*plant)[kgdin276ak.eh_id]},
                           {t.hr_id, shop.entry(lib_hr, "H - Hauptbauteil")},
                           {t.ehpreis, (*plant)[kgdin276ak.ehprsmid]},
                           {t.menge, Decimal::fromUnits(inventory.quantity)},
                           {t.faktor, 1_dec},
                           {t.mengedef, Decimal::fromUnits(10 + 20 * hundreds(objnr, 1))},
                           {t.hzr_id, periods.at(objnr % periods.size()).key()},
                           {t.info, QString(inventory.remark)}};
        // The column for the part differs from table to table and is not reachable through the
        // common type, so it is added by comparing addresses.
        if (&t == &bestand_bk)
            values.push_back({bestand_bk.bk_id, parts.body});
        else if (&t == &bestand_gs)
            values.push_back({bestand_gs.gs_id, parts.storey});
        else
            values.push_back({bestand_rm.rm_id, parts.room});
        shop.add(t, values);
    }
}

} // namespace fondara::example

/*
 * Fills an empty store in one transaction, with the amount of data set by the chosen size. Staff,
 * regions, accounts and creditors come first because the projects refer to them; the ledger
 * collects the bookings of the projects and is closed after the last one. The steps share one
 * workshop and its dice, so changing their order changes the rows that a seed gives.
 */
#include "example/example.h"

#include "accounts/tables/account.h"
#include "example/archive.h"
#include "example/presets.h"
#include "example/story.h"
#include "objects/tables/objects.h"
#include "shell/tables/libraries.h"

namespace fondara::example {

namespace {

constexpr int objectsPerFlush = 100;

Scale scaleOf(Size size)
{
    // clang-format off
    switch (size) {
    case Size::Demo:
        return {.provostships = 3, .deaneries = 6, .objectsPerParish = 3, .objects = 60,
                .projects = 150, .profiles = 20, .yearsBack = 5, .clerks = 6, .objectsInDetail = 60};
    case Size::Medium:
        return {.provostships = 3, .deaneries = 10, .objectsPerParish = 4, .objects = 500,
                .projects = 2'000, .profiles = 20, .yearsBack = 9, .clerks = 9, .objectsInDetail = 60};
    default:
        return {.provostships = 6, .deaneries = 50, .objectsPerParish = 4, .objects = 5'000,
                .projects = 20'000, .profiles = 200, .yearsBack = 9, .clerks = 21, .objectsInDetail = 500};
    }
    // clang-format on
}

void addObjectsAndProjects(World& world, const std::vector<Parish>& parishes)
{
    const Scale& scale = world.shop.scale;
    int projectsLeft = scale.projects;
    for (int number = 0; number < scale.objects; ++number) {
        const int objectsLeft = scale.objects - number;
        // Rounds up the average still needed. The demo starts with 150 projects for 60 objects, so
        // (150 + 59) / 60 gives 3, and later objects vary around their share by -2 to 1. The first
        // object keeps its share exactly, and the last takes all that are left, so the total is
        // always met.
        const int share = (projectsLeft + objectsLeft - 1) / objectsLeft;
        const bool varies = number > 0 && objectsLeft > 1;
        const int count =
            std::clamp(share + (varies ? world.shop.dice.between(-2, 1) : 0), 0, projectsLeft);
        addProjects(world, addBuilding(world.shop, parishes, number), count);
        projectsLeft -= count;
        if (number % objectsPerFlush == 0)
            world.shop.flush();
    }
}

} // namespace

void fill(Store& data, Size size, quint64 seed)
{
    data.transaction([&] {
        // Checked before the first row is added, as the example rows count on being alone in these
        // tables.
        if (data.any(db::objekte) || data.any(db::bgprojekte) || data.any(db::fmag))
            throw std::logic_error("example data needs a store that holds only its first rows");

        const Store::Unrecorded unrecorded(data);
        Workshop shop(data, scaleOf(size), seed);
        const Staff staff = addStaff(shop);
        const std::vector<Parish> parishes = addRegions(shop, staff);
        Ledger ledger(shop, staff, addAccounts(shop, staff));
        World world{shop,
                    staff,
                    ledger,
                    addCreditors(shop, allTrades()),
                    data.rows(db::lib_texte, db::lib_texte.bm),
                    data.rows(db::lib_kfverteiler, db::lib_kfverteiler.standard)};
        addObjectsAndProjects(world, parishes);
        // Budgets are worked out from what has been drawn, so nothing may be booked after this.
        ledger.close();
        addPresets(shop);
        addArchiveAndSlips(shop, staff);
        shop.flush();
    });
}

} // namespace fondara::example

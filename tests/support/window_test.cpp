/*
 * Gives window tests their surroundings: a chosen selection, extra users or demo data written
 * through the test's own store, and a logged-in program in the driver. Rows go in before start();
 * at the end the program is stopped and its error log read.
 */
#include "support/window_test.h"

#include "base/clock.h"
#include "example/example.h"
#include "shell/tables/protocols.h"
#include "shell/tables/users.h"
#include "shell/tables/workstations.h"

namespace fondara {

WindowTest::WindowTest()
{
    selection = {.nUserID = 1, .nUserLevel = 1, .nSbId = 1, .pnAktJahr = 2026};
    store->follow(selection);
}

void WindowTest::TearDown()
{
    // The program stops first, so that what it logs while closing is counted too.
    ui.stop();
    if (!expectsLoggedErrors) {
        EXPECT_EQ(site.openProgram()->values(from(db::errorlog), db::errorlog.cerrmsg),
                  std::vector<QString>());
    }
}

void WindowTest::start(const QString& user)
{
    // Reorganises, but not as on a new day, whose maintenance would rework the test's rows.
    store->update(db::applstart, Predicate(),
                  {{db::applstart.datum, Clock::today()}, {db::applstart.anfreorg, true}});
    startWorkstation(ui, {.home = site.home(), .password = site.password, .user = user});
}

void WindowTest::loadDemo()
{
    example::fill(*store, example::Size::Demo);
}

void WindowTest::addUser(const QString& name, const std::vector<Right>& lacking)
{
    const auto& granted = db::user_level;
    const int level = store->insert(db::level, {{db::level.titel, name}});
    // The rights are copied inside one table: each row of level 1 whose right is not in `lacking`
    // comes back under the new level's number.
    store->insertFrom(
        granted, {{granted.level_id, level}, {granted.rechte_id, granted.rechte_id}},
        from(granted).where(granted.level_id == 1 && notIn(granted.rechte_id, lacking)));

    Row user = *store->find(db::sysuser, 1);
    user.set({{db::sysuser.lfdnr, 0},
              {db::sysuser.name, name},
              {db::sysuser.default_, false},
              {db::sysuser.ulevel_id, level}});
    store->insertAll(db::sysuser, {user});
}

} // namespace fondara

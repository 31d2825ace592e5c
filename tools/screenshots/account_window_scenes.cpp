/*
 * Photographs the account tree at three levels and places the account list on one row, both for
 * the payable profile with the most positions this year.
 */
#include "accounts/logic/account_tree.h"
#include "accounts/tables/budget_year.h"
#include "financing/tables/positions.h"
#include "screenshots/scenes.h"

namespace {

using namespace fondara;

/// The payable profile that finances the most sections this year.
Row busiestProfile(WindowDriver& ui)
{
    using namespace db;
    // Equal counts are settled by kp_id, so the choice is the same on each run: of profiles 3 and
    // 8 with 12 positions each, 3 is taken. This year needs at least one payable position.
    const Select positions =
        from(fiplapos)
            .where(fiplapos.hhj_id == ui.app().pnAktJahr && fiplapos.auszahlbar)
            .groupBy({fiplapos.kp_id})
            .orderBy({descending(countRows()), fiplapos.kp_id});
    Store& store = ui.app().data();
    return store.find(ktoprofil, store.value(positions, fiplapos.kp_id)).value();
}

} // namespace

SCENE(ktoverw)
{
    ui.open("ktoverw");
    const Row profile = busiestProfile(ui);
    for (const auto& [name, node] :
         {std::pair{"root", accountKey(AccountLevel::Root)},
          {"group", accountKey(AccountLevel::Group, profile[db::ktoprofil.fmag_id])},
          {"profile", accountKey(AccountLevel::Profile, profile.key())}}) {
        ui.clickNode("oletree", node);
        camera.shoot(name + QString("-years"));
        ui.turnTo("Page2");
        camera.shoot(name + QString("-overview"));
        // Back to the first page, or the next node's picture of the years would show the overview.
        ui.turnTo("Page1");
    }
}

SCENE(ktoview)
{
    ui.open("ktoview");
    const int profile = busiestProfile(ui).key();
    // Fetched after the window is open; the grid is clicked at the position the row has in this
    // cursor.
    const Cursor& accounts = *ui.app().workspace().find("sbkpviewlst");
    ui.clickCell("grdkpbalist", accounts.positionOf(db::hhj_fma.kp_id == profile
                                                    && db::hhj_fma.hhj_id == ui.app().pnAktJahr));
}

/*
 * Maps each level of the area tree to its view, its parent link and its sums, so that callers can
 * treat the four levels alike. The levels count from 1, and the lookup arrays follow the order of
 * AreaLevel; a new level has to be entered in both.
 */
#include "objects/logic/din277_levels.h"

#include "objects/logic/din277_sums.h"

namespace fondara {

using namespace db;

const AreaView& areaView(AreaLevel level)
{
    return *std::array{&din277objv, &din277bkv, &din277gsv, &din277rmv}.at(int(level) - 1);
}

const Column<int>& areaParentLink(AreaLevel level)
{
    const std::array<const Column<int>*, 4> links{&din277obj.obj_id, &din277bk.obj_id,
                                                  &din277gs.din_id, &din277rm.din_id};
    return *links.at(int(level) - 1);
}

TreeNode areaNode(AreaLevel level, const Row& row)
{
    // The parent's key is built one level up from the link column, so it equals the key that the
    // parent's own node gets: a storey whose din_id is 5 hangs under treeKey(2, 5).
    return {treeKey(int(level) - 1, row[areaParentLink(level)]), treeKey(int(level), row.key()),
            row[areaView(level).areas.titel].trimmed()};
}

bool ensureObjectAreas(Store& store, int objnr)
{
    const auto hasRow = [&] { return store.any(din277obj, din277obj.obj_id == objnr); };
    // Asked again inside the transaction, or two workstations could each add one.
    return hasRow() || store.transaction([&] {
        if (!store.any(objekte, objekte.objnr == objnr))
            return false;
        if (!hasRow())
            store.insert(din277obj, {{din277obj.obj_id, objnr}});
        return true;
    });
}

Assignments areaSums(Store& store, AreaLevel level, const Row& row)
{
    // Rooms have nothing below them to sum, and without autosum the entered figures stand.
    if (level == AreaLevel::Raum || !row[areaView(level).areas.autosum])
        return {};
    if (level == AreaLevel::Objekt)
        return din277SumObj(store, row);
    return level == AreaLevel::Baukoerper ? din277SumBK(store, row) : din277SumGS(store, row);
}

Assignments netAreas(AreaLevel level)
{
    const AreaTable& areas = areaView(level).areas;
    // ngf repeats this sum instead of reading nf, which may still hold its old value. With hnf 80,
    // nnf 20, ff 5 and vf 15, nf is 100 and ngf 120.
    const Expr<Decimal> usable = areas.hnf + areas.nnf;
    return {{areas.nf, usable}, {areas.ngf, usable + areas.ff + areas.vf}};
}

} // namespace fondara

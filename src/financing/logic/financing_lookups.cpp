/*
 * Answers small questions about a position, a section's plans or an object, with a fallback where
 * nothing is found.
 */
#include "financing/logic/financing_lookups.h"

#include "base/clock.h"
#include "financing/tables/positions.h"
#include "objects/tables/objects.h"
#include "shell/logic/regional_tree.h"

namespace fondara {

using db::fiplakopf, db::fiplapos;

int getFppKp(Store& store, int positionId)
{
    return store.value(from(fiplapos).where(fiplapos.lfdnr == positionId), fiplapos.kp_id);
}

QDate getFpGenDatum(Store& store, int sectionId)
{
    // The lowest phase comes first, then the lowest key, so an approval in phase 0 wins over an
    // earlier date in phase 1.
    const Select dated =
        from(fiplakopf)
            .where(fiplakopf.ba_id == sectionId && fiplakopf.genehmigungVom != QDate())
            .orderBy({fiplakopf.fiphase, fiplakopf.lfdnr});
    // Without a dated plan the value is an invalid date, which leads to today.
    const QDate approved = store.value(dated, fiplakopf.genehmigungVom);
    return approved.isValid() ? approved : Clock::today();
}

ObjektDats getObjektDats(Store& store, int objnr)
{
    const Predicate hasParish = in(db::objekte.strue_id, from(db::ebene4), db::ebene4.lfdnr);
    const std::vector<TreeNode> nodes =
        regionNodes(store, RegionLevel::Objekt, db::objekte.objnr == objnr && hasParish);
    // The condition names one `objnr`, so the first node is taken, and its parent key yields the
    // parish.
    return nodes.empty() ? ObjektDats() : ObjektDats{nodes[0].text, idOfKey(nodes[0].parent)};
}

} // namespace fondara

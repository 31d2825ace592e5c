/*
 * Holds the rules for saving, deleting and leaving an object. objectStamps only returns
 * assignments and stores nothing, while eraseObject writes at once. successorOfObject reads the
 * cursor's current row, so it has to be called before eraseObject removes that row.
 */
#include "objects/logic/object_rules.h"

#include "base/clock.h"
#include "objects/tables/addresses.h"
#include "objects/tables/objects.h"

namespace fondara {

using namespace db;

Assignments objectStamps(const Row& object, const QString& userSign)
{
    Assignments stamps{{objekte.gbg, Clock::today()}, {objekte.gbnkg, userSign}};
    // The entry stamps are set once. An object that has its date but no sign keeps the sign empty,
    // since the later user need not be the one who entered it.
    if (!object[objekte.gbe].isValid()) {
        stamps.push_back({objekte.gbe, Clock::today()});
        if (object[objekte.gbnke].isEmpty())
            stamps.push_back({objekte.gbnke, userSign});
    }
    if (!object[objekte.sperre])
        stamps.push_back({objekte.spg_id, 0});
    for (const auto& [planned, live] : {std::pair{&objekte.struep_id, &objekte.strue_id},
                                        std::pair{&objekte.sbp_id, &objekte.sb_id},
                                        std::pair{&objekte.fsbp_id, &objekte.fsb_id}}) {
        // With struep_id 0 and strue_id 7, struep_id becomes 7; a plan already set stays.
        if (object[*planned] == 0)
            stamps.push_back({*planned, object[*live]});
    }
    return stamps;
}

int successorOfObject(const Cursor& objects)
{
    const int ofSameParish = objects.positionOf(objekte.strue_id == objects[objekte.strue_id]
                                                && objekte.objnr != objects.key());
    // The candidates are tried in order, and a position outside the cursor, such as a negative one
    // for no match, is passed over.
    for (const int position : {ofSameParish, objects.position() + 1, objects.position() - 1}) {
        if (position >= 0 && position < objects.count())
            return objects.rowAt(position).key();
    }
    return 0;
}

void eraseObject(Store& store, Cursor& objects, int objnr)
{
    store.transaction([&] {
        // vk_id means an object only together with vk_ebene, as other levels may use the same
        // number.
        store.remove(vk_adressen,
                     vk_adressen.vk_ebene == Strukturebene::Objekt && vk_adressen.vk_id == objnr);
        objects.erase(objnr);
    });
}

Predicate isShareOfObject()
{
    // Names no object, so callers must add that condition themselves.
    return nutzung.bk_id == 0 && nutzung.gs_id == 0 && nutzung.rm_id == 0 && nutzung.nue_id == 0;
}

} // namespace fondara

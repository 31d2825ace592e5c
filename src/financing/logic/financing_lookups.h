#pragma once

#include "store/store.h"

namespace fondara {

/// The account profile of a position; 0 for an unknown position.
int getFppKp(Store& store, int positionId);

/// The approval date of the section's first plan that has one; else today.
QDate getFpGenDatum(Store& store, int sectionId);

struct ObjektDats
{
    QString text; ///< of its node in the regional tree
    int parishId = 0;
};
/// Empty for an object that the regional tree does not show.
ObjektDats getObjektDats(Store& store, int objnr);

} // namespace fondara

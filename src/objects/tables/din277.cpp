/*
 * Defines the four area tables before their views, since each view keeps a reference to its table
 * and filters it by the selected object.
 */
#include "objects/tables/din277.h"

namespace fondara::db {

const Din277obj din277obj;
const Din277bk din277bk;
const Din277gs din277gs;
const Din277rm din277rm;

const AreaView din277objv{"din277objv", din277obj};
const AreaView din277bkv{"din277bkv", din277bk};
const AreaView din277gsv{"din277gsv", din277gs};
const AreaView din277rmv{"din277rmv", din277rm};

Select AreaView::rows(const Selection& selection) const
{
    return from(areas).where(areas.obj_id == selection.nObjId);
}

} // namespace fondara::db

#pragma once

#include "base/tree_key.h"
#include "objects/tables/din277.h"
#include "store/store.h"

namespace fondara {

/// The level in the key of a node of the area tree.
enum class AreaLevel { Objekt = 1, Baukoerper, Geschoss, Raum };

inline constexpr std::array areaLevels{AreaLevel::Objekt, AreaLevel::Baukoerper,
                                       AreaLevel::Geschoss, AreaLevel::Raum};

const db::AreaView& areaView(AreaLevel level);
/// The column that names a row's parent: the object, the body or the storey.
const Column<int>& areaParentLink(AreaLevel level);

/// The node of a body, a storey or a room, under its bare title.
TreeNode areaNode(AreaLevel level, const Row& row);

/// Gives an object its row of `din277obj` unless it has one. False when there is no such object.
bool ensureObjectAreas(Store& store, int objnr);

/// The totals of a row that sums automatically, where they differ from its figures.
Assignments areaSums(Store& store, AreaLevel level, const Row& row);
/// The usable and the net floor area, which follow from a row's other figures.
Assignments netAreas(AreaLevel level);

} // namespace fondara

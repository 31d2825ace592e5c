#pragma once

// The figures of a DIN 277 level, summed from the stored rows of the level below. Each function
// takes the row as the form holds it and gives the values that differ, for the form's buffer; it
// stores nothing. A level without children keeps its figures, and only its count becomes 0.

#include "store/store.h"

namespace fondara {

/// A storey, from its rooms.
Assignments din277SumGS(Store& store, const Row& storey);
/// A building body, from its storeys.
Assignments din277SumBK(Store& store, const Row& body);
/// The whole object, from its bodies.
Assignments din277SumObj(Store& store, const Row& object);

} // namespace fondara

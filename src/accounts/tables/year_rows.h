#pragma once

// Every profile and group account has a row of totals in each budget year. Writers take turns, so
// two workstations that miss the same row end with one.

#include "store/store.h"

namespace fondara {

/// Adds the missing rows of `hhj_fma`. `which` may name the columns of `hhj` and `ktoprofil`.
void addProfileYears(Store& store, const Predicate& which = {});

/// Adds the missing rows of `hhj_fmag`. `which` may name the columns of `hhj` and `fmag`.
void addGroupYears(Store& store, const Predicate& which = {});

} // namespace fondara

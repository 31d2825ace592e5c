#pragma once

#include "framework/layout.h"

namespace fondara {

class ProjVerw;

/// The right half of the page "Projektdetails": the eight grids with their headings, of which each
/// level shows one to three, and the hint line below them.
Item levelGrids(ProjVerw& window);

} // namespace fondara

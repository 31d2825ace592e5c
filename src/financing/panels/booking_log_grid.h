#pragma once

// The account log as a grid, over a cursor on `bpktoprofilv`.

#include "financing/tables/bookings.h"
#include "framework/grid/grid.h"

namespace fondara {

/// The colour of a booking's kind, in either log.
QColor colourOf(Buchungsart kind);

/// Date, amount, kind, title and clerk.
Grid& grdBpktoprofilv(Cursor& accountLog);
/// As the account windows show it: also with the cancellation mark, the object and its place.
Grid& wideGrdBpktoprofilv(Cursor& accountLog, const QString& clerkHeading = "SB");

/// What a budget booking or an approval is about; empty for the other kinds.
QString grdMethode1(const Row& booking);
/// Its other side.
QString grdMethode2(const Row& booking);

} // namespace fondara

#pragma once

// The detail lists of construction sections: per section its head, per plan its row, its cost
// positions, and per financing position its row followed by its bookings. They fill `abfrage`
// from the store by the ids of the workstation's selection, so neither those ids nor the cursors
// that the windows have open change, whatever filter stands on them.

#include "shell/logic/app.h"

namespace fondara {

/// Every section of the project `nProjektId`, with the plans' dates and a row of the section's
/// sums (`summe`) after each.
void prjDetailliste(App& app);

/// The section `nBaId`, without dates and sums.
void baDetailliste(App& app);

/// Reads anew the positions of the section and the current object, for a layout that prints them
/// by name.
void baUebersicht(App& app);

} // namespace fondara

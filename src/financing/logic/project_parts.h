#pragma once

// Adding and deleting the parts of a project, with the totals that they count in. Each command is
// one transaction. The deletion check, loeschFreigabe(), is the caller's.

#include "store/store.h"

namespace fondara {

/// Gives a project without sections its first one.
Outcome ensureFirstSection(Store& store, int projectId);

/// Its cost positions, invoices and participants go with it; its bookings stay in the log.
Outcome deleteSection(Store& store, int sectionId);

/// Refuses a row of `bagewerke` that is settled.
Outcome checkDeleteCostPosition(const Row& costPosition);
Outcome deleteCostPosition(Store& store, int costPositionId);

Outcome deleteInvoice(Store& store, int invoiceId);

/// A final cost statement that is not valid yet. Its sections are free for another afterwards.
Outcome deleteDraftStatement(Store& store, int statementId);

/// Deletes a statement with its sections, positions and texts, and gives each of its sections
/// back to the latest other statement that holds it, else to none. Bookings and plans stay.
void removeStatement(Store& store, int statementId);

} // namespace fondara

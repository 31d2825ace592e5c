#pragma once

// The sums engine of the financing side. No trigger keeps the stored totals: whoever changes an
// input recomputes the chain
//
//     bookings -> position -> plan -> section (with its cost positions) -> project
//
// Each function is one transaction with a fixed number of statements. It writes only the rows
// whose totals differ, and none of that enters the change protocol. An unknown id changes nothing.
// The two cost options are read from `sysparam`.

#include "store/store.h"

namespace fondara {

/// The position's paid amount and corrections; in a reserved or approved plan also its
/// approved amount.
void sumFpPos(Store& store, int positionId);

/// The plan's positions, then the plan.
void sumFiPlan(Store& store, int planId);

/// The section's positions and plans, then the section. A section without a planned cost takes
/// the financed amount for it, and its financing years always include this year.
void sumBauabschnitt(Store& store, int sectionId);

/// The project from its sections; with `withSections`, these are recomputed first. A year from
/// 2200 on counts as a typing error and is not passed up.
void sumProjekt(Store& store, int projectId, bool withSections = false);

/// After plans or cost positions of a section have changed: the section, then its project.
void sumSectionAndProject(Store& store, int sectionId);

/// The project from its sections as they are stored, whatever their years.
void projektSummen(Store& store, int projectId);
inline void refProjekt(Store& store, int projectId)
{
    projektSummen(store, projectId);
}

/// After a booking or a cancellation: the position, its own plan, the financing amounts of its
/// section, and the project.
void projRefNachBu(Store& store, int positionId);

/// After an invoice: the actual cost of the section's cost positions, then the section from its
/// positions as they are stored. The project is left as it is.
void refBauabschnitt(Store& store, int sectionId);

/// The actual cost of one cost position from its invoices.
void sumInvoices(Store& store, int costPositionId);

/// The plan's years and its proposed, approved and locked amounts from its positions as stored.
void fpSummen(Store& store, int planId);

} // namespace fondara

#pragma once

// What plans and bookings are called.

#include "financing/tables/bookings.h"
#include "store/store.h"

namespace fondara {

class App;

/// "Hauptfinanzierung - reserviert", "Nachfinanzierung Nr. 2 - genehmigt", in the user's language.
QString getFiCaption(App& app, int phase, Planstatus status, bool reserved);

/// The title of a booking from the booking form: "Projekt: P - BA: B".
QString getBuchText(Store& store, int sectionId);
/// The title of a booking that a plan writes: "Projekt: P BA: B".
QString planBookingTitle(Store& store, int sectionId);

/// The counter account of a row of `bpabschnitt` or of `bpktoprofilv`. Only a repayment takes
/// statements.
QString getGKto(Store& store, const Row& booking);
/// Likewise in other words, for a row of `bpktoprofilv`.
QString holGKto(const Row& booking);

} // namespace fondara

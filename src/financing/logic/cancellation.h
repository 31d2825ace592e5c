#pragma once

// A booking is first cancelled, and only a cancelled one can be deleted. Either takes along all
// that was booked with it, in both logs: its booking group, or the twin of a correction.
//
// Each command is one transaction. Before it, the window checks the right (27) and asks "Wollen
// Sie die Buchung stornieren?" or "Wollen Sie die Buchung löschen?". The totals of the account
// years are not recomputed.

#include "financing/tables/bookings.h"
#include "store/store.h"

namespace fondara {

/// Refuses a row of the account log that belongs to a plan, in the words for its next step:
/// cancelling a valid one, deleting a cancelled one. For the account windows, before they ask.
Outcome checkAccountBooking(const Row& booking);

/// `log` is `db::bpba` or `db::bpktoprofil`. The totals of the booking's own position, plan,
/// section and project follow. Cancelling a booking again changes nothing.
Outcome stornoBuchung(Store& store, const db::BookingLog& log, int bookingId);

Outcome deleteBuchung(Store& store, const db::BookingLog& log, int bookingId);

} // namespace fondara

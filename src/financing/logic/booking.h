#pragma once

// Payouts, corrections and repayments on a position of an approved plan.

#include "financing/tables/bookings.h"
#include "store/store.h"

namespace fondara {

/// What the clerk enters in the booking form.
struct Booking
{
    int positionId = 0;
    Buchungsart art = Buchungsart::Auszahlung;
    Money betrag; ///< only a correction may be negative
    QDate datum;
    int sbId = 0;
    QString info;

    // Who receives a repayment of a payable position; 0 is the position's own.
    int targetKpId = 0;
    int targetJahr = 0;

    int id = 0; ///< the row that startBooking() has stored for it, if any

    /// From a row of `bpba` or `bpabschnitt`, as it stands in the form's buffer.
    static Booking of(const Row& row);
};

/// The most that a booking of this kind may take from the position ("Verfügbar:").
Money bookingLimit(const Row& position, Buchungsart kind);

/// Stores the row of a new booking and gives what the form starts with: a payout, or, when nothing
/// is available, a repayment of all that was paid. The stored row has no amount, so it counts
/// nowhere until saveBooking() completes it. To discard it, delete the row.
Result<Booking> startBooking(Store& store, int positionId);

/// Books it, with its twin, correction and transfer pair, raises the position's amounts and notes
/// the clerk as a participant. Gives the booking's key. The window must not store the row itself,
/// and calls projRefNachBu() for the position when it closes.
Result<int> saveBooking(Store& store, const Booking& booking);

} // namespace fondara

#pragma once

// How much an account booking may take. Transfers and profile budgets change no stored total, so
// all of this is read from the bookings.

#include "store/store.h"

namespace fondara {

/// "Verfügbar" of a transfer: the profile's balance in the year, less reservations and locks.
Money transferableAmount(Store& store, int jahr, int kpId);

/// Whether there is anything to transfer. Reservations and locks do not count here.
Outcome checkTransferPossible(Store& store, int jahr, int kpId);

/// "Verfügbar" of a budget booking: what the group account has not yet handed on in the year.
Money undistributedBudget(Store& store, int jahr, int fmagId);

/// An amount as its box is to show it once the clerk leaves the box, and what to tell the clerk.
struct MendedAmount
{
    Money amount;
    QStringList messages = {};
};

MendedAmount madePositive(Money entered);
/// For a budget: `cutToAvailable({entered}, ...)`; for a transfer, of `madePositive(entered)`.
MendedAmount cutToAvailable(MendedAmount entered, Money available);

/// The check when saving: another workstation may have spent the money meanwhile.
Outcome checkAvailable(Money amount, Money available);

} // namespace fondara

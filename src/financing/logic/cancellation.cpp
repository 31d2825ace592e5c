/*
 * Cancels or deletes a booking together with the rows that belong to it in the other log. Both
 * commands load the row, let `checkBooking` decide, resolve the `Group` and then apply its two
 * predicates to the two logs, all in one transaction. The group is resolved before the first
 * write, because the search for a twin compares the cancelled flag, which the write changes.
 */
#include "financing/logic/cancellation.h"

#include "financing/logic/sums.h"

namespace fondara {

using db::bpba, db::bpktoprofil;

namespace {

/// A booking and all that was booked with it.
struct Group
{
    // Both start as false, so a log that `groupOf` does not mention is left untouched by the
    // update or removal.
    Predicate inSectionLog = constant(false);
    Predicate inAccountLog = constant(false);
};

/// Equal corrections of one day cannot be told apart, so each takes one twin in its own state.
int twinOf(Store& store, const Row& correction)
{
    const Predicate isTwin = bpktoprofil.art_id == Buchungsart::Korrektur && bpktoprofil.buid == 0
                             && bpktoprofil.gkto_id == correction[bpba.kto_id]
                             && bpktoprofil.fp_id == correction[bpba.fp_id]
                             && bpktoprofil.ba_id == correction[bpba.ba_id]
                             && bpktoprofil.hhj_id == correction[bpba.hhj_id]
                             && bpktoprofil.betrag == correction[bpba.betrag]
                             && bpktoprofil.datum == correction[bpba.datum]
                             && bpktoprofil.storniert == correction[bpba.storniert];

    // The logs share their keys, so the nearest one is the row that was booked with it; of two
    // that are equally near, the later, since a twin is booked after its correction.
    const Order nearest{abs(bpktoprofil.lfdnr - correction.key()), descending(bpktoprofil.lfdnr)};
    // With the correction at key 40 and candidates 38, 42 and 47, the distances are 2, 2 and 7,
    // and the tie goes to 42.
    return store.value(from(bpktoprofil).where(isTwin).orderBy(nearest), bpktoprofil.lfdnr);
}

Group groupOf(Store& store, const db::BookingLog& log, const Row& booking)
{
    // A positive `buid` links the rows of both logs directly, so it takes precedence over the
    // search for a twin, which looks at rows with `buid` 0.
    if (const int buid = booking[log.buid]; buid > 0)
        return {bpba.buid == buid, bpktoprofil.buid == buid};
    // An ungrouped row of the account log stands alone: no correction is looked up from this side.
    if (&log == &bpktoprofil)
        return {.inAccountLog = bpktoprofil.lfdnr == booking.key()};

    Group group{.inSectionLog = bpba.lfdnr == booking.key()};
    if (booking[bpba.art_id] == Buchungsart::Korrektur)
        group.inAccountLog = bpktoprofil.lfdnr == twinOf(store, booking);
    return group;
}

Outcome checkBooking(const db::BookingLog& log, const std::optional<Row>& booking)
{
    if (!booking)
        return conflict("Es ist keine Buchung vorhanden!");
    // The address tells the two logs apart, so callers must pass the global table object and not a
    // copy.
    return &log == &bpktoprofil ? checkAccountBooking(*booking) : Outcome();
}

} // namespace

Outcome checkAccountBooking(const Row& booking)
{
    // Both tests must fail for the row to pass: it has no plan link and its account side names no
    // position either.
    if (booking[bpktoprofil.fp_id] <= 0 && !holds(bpktoprofil.namesPosition(), booking))
        return {};
    return refuse(booking[bpktoprofil.storniert]
                      ? "Das Löschen der Buchung ist nur im Projekt möglich!"
                      : "Stornierung der Buchung nur im Projekt möglich!");
}

Outcome stornoBuchung(Store& store, const db::BookingLog& log, int bookingId)
{
    return store.transaction([&]() -> Outcome {
        const std::optional<Row> booking = store.find(log, bookingId);
        // The flag is read after the check has passed, since a missing booking is refused there. A
        // booking that is already cancelled returns success here, before anything is written.
        if (Outcome allowed = checkBooking(log, booking); !allowed || (*booking)[log.storniert])
            return allowed;

        const Group group = groupOf(store, log, *booking);
        store.update(bpktoprofil, group.inAccountLog, {{bpktoprofil.storniert, true}});
        // The totals follow when rows of the section log were changed. One position is taken from
        // the group to find what has to be refreshed.
        if (store.update(bpba, group.inSectionLog, {{bpba.storniert, true}}) > 0)
            projRefNachBu(store, store.value(from(bpba).where(group.inSectionLog), bpba.kto_id));
        return {};
    });
}

Outcome deleteBuchung(Store& store, const db::BookingLog& log, int bookingId)
{
    return store.transaction([&]() -> Outcome {
        const std::optional<Row> booking = store.find(log, bookingId);
        if (Outcome allowed = checkBooking(log, booking); !allowed)
            return allowed;
        // This also means that `twinOf` looks for a twin that is cancelled too, so a valid
        // correction with equal values is not taken.
        if (!(*booking)[log.storniert])
            return refuse("Nur eine stornierte Buchung kann gelöscht werden!");

        const Group group = groupOf(store, log, *booking);
        store.remove(bpba, group.inSectionLog);
        store.remove(bpktoprofil, group.inAccountLog);
        return {};
    });
}

} // namespace fondara

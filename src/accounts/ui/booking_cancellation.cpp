/*
 * Carries out the delete command on an account booking in two stages: a valid booking is
 * cancelled, and one already cancelled is deleted. The checks and the question come before the
 * store is touched, and the affected rows of the log are reread afterwards.
 */
#include "accounts/ui/booking_cancellation.h"

#include "financing/logic/cancellation.h"
#include "shell/logic/app.h"

namespace fondara {

using db::bpktoprofil;

namespace {

void rereadGroup(Cursor& log, const Row& booking)
{
    std::vector<int> keys{booking.key()};
    for (const Row& row : log.unfilteredRows()) {
        // Only a `buid` above 0 ties bookings together; without that test a booking with 0 would
        // pull in every other row with 0.
        if (booking[bpktoprofil.buid] > 0 && row[bpktoprofil.buid] == booking[bpktoprofil.buid])
            keys.push_back(row.key());
    }
    log.refreshRows(keys);
}

} // namespace

bool cancelOrDeleteBooking(App& app, Cursor& log)
{
    if (!log.hasRow()) {
        app.msgBox("Es ist keine Buchung vorhanden!");
        return false;
    }
    // Kept from before the command, since the row may be gone when `rereadGroup` needs its key and
    // `buid`.
    const Row booking = log.row();
    if (!app.report(checkAccountBooking(booking)) || !app.getUserRight(Right::CancelBooking))
        return false;

    const bool deletes = booking[bpktoprofil.storniert];
    if (deletes ? !app.ask("Wollen Sie die Buchung löschen?", app.getCaption("Buchung löschen"))
                : !app.ask("Wollen Sie die Buchung stornieren?", app.getCaption("Stornierung")))
        return false;

    const auto command = deletes ? deleteBuchung : stornoBuchung;
    const bool done = app.report(command(app.data(), bpktoprofil, booking.key()));
    rereadGroup(log, booking);
    return done;
}

} // namespace fondara

/*
 * Shows, enters and cancels bookings in either the section log or the account log; the mode
 * decides which log, and only the section log takes new ones. `newRecord()` starts a booking and
 * reads its position into `m_position`, which then sets the limit for the amount, and `save()`
 * books it. Positions that may have changed collect in `m_touched`, and `unload()` brings their
 * sums up to date when the form closes.
 */
#include "financing/ui/buchung.h"

#include "accounts/logic/account_lookups.h"
#include "financing/logic/booking.h"
#include "financing/logic/cancellation.h"
#include "financing/logic/financing_lookups.h"
#include "financing/logic/sums.h"
#include "financing/logic/texts.h"
#include "financing/tables/financing_views.h"
#include "framework/form_steps.h"
#include "projects/logic/participants.h"

namespace fondara {

using namespace db;

Buchung::Buchung(Desk& desk, const Arguments& arguments)
    : EditForm(desk, arguments, "efrmbuchung", "Buchung zu Konto:")
    , m_log(showsAccountLog() ? static_cast<const BookingLog&>(bpktoprofil) : bpba)
{
    isCentred = true;
    designedSize = {1060, 440};
    // Caption and account details belong to the current row, so they are read again on each move.
    m_moves = moved().subscribe([this](const Cursor&) { followRow(); });
}

bool Buchung::init()
{
    Workspace& workspace = app().workspace();
    if (viewModus) {
        m_ownViews = {&projektev, &vbgbma, &vhhj};
        // Leaves only the views that were not open before, because `unload()` closes what is
        // listed here and must not take a view from another form.
        std::erase_if(m_ownViews, [&](const Relation* view) { return workspace.find(*view); });
    }
    const View& log = showsAccountLog() ? static_cast<const View&>(bpktoprofilv) : bpabschnitt;
    if (!openViews(app(), {&log, &fmagktos, &fitsbv, &vfiplapos, &vhhj}))
        return false;
    workspace.reopen(fmagktos);
    setTabelle(app().openView(log));
    // The position that was current on opening; `newRecord()` falls back on it when no booking is
    // shown.
    m_openedOn = workspace.open(vfiplapos).key();

    // Taken before the rows are read again, so that the same booking can be looked for afterwards.
    const int shown = rows().key();
    if (lNeu)
        rows().requeryInPlace();
    else
        rows().refreshRow(shown);
    if (!lNeu && !showRow(rows(), shown))
        return app().report(Outcome(conflict("Es ist keine Buchung vorhanden!")));
    if (!showsAccountLog()) {
        if (app().nObjId == 0)
            app().nObjId = workspace.open(projektev)[bgprojekte.obj_id];
        // A new booking has no row yet to name its position, so the one the form was opened on
        // stands in.
        m_touched.insert(nStatus == newBooking ? m_openedOn : rows()[bpba.kto_id]);
    }
    // For a new booking `newRecord()` does this, once there is a row.
    if (!lNeu)
        followRow();
    layOut();
    return true;
}

void Buchung::activate()
{
    // `newRecord()` has already put the focus on the amount, which must stay there.
    if (lFormStart() && !lNeu)
        focus("edtInfo");
    EditForm::activate();
}

/// Reads what the form shows about the account of the current booking.
void Buchung::followRow()
{
    if (!rows().hasRow())
        return;
    Store& data = app().data();
    // An account booking names its profile itself; a section booking leads to it through its
    // position.
    const int profile =
        showsAccountLog() ? rows()[bpktoprofil.kp_id] : getFppKp(data, rows()[bpba.kto_id]);
    setWindowTitle(app().getCaption("Buchung zu Konto:") + ' ' + getKpTitel(data, profile) + " - "
                   + app().getCaption("HHJ") + ' ' + QString::number(rows()[m_log.hhj_id]));
    if (showsAccountLog())
        return;
    // For a new row this reads `m_position`, so `readPosition()` has to run before `followRow()`.
    m_isPayable = isNew() ? m_position[fiplapos.auszahlbar] : getKpStatus(data, profile);
    if (nStatus == sectionLog)
        m_payoutText = getBuchText(data, rows()[bpba.ba_id]);
}

void Buchung::refresh()
{
    EditForm::refresh();
    showKindButtons();
}

void Buchung::readPosition(int positionId)
{
    // A position that is gone becomes an empty row, so that its fields can still be read.
    m_position = app().data().find(fiplapos, positionId).value_or(Row(fiplapos));
}

// Depends on the kind currently chosen, so the limit can change without any change to the
// position.
Money Buchung::available() const
{
    return bookingLimit(m_position, kind());
}

bool Buchung::newRecord()
{
    if (showsAccountLog()) {
        app().msgBox("Neuanlage ist in diesem Modus nicht möglich!");
        return false;
    }
    if (!mayStartRow())
        return false;

    // Beside a shown booking the money comes from the account that the caption names.
    const bool isBesideShown = nStatus != newBooking && rows().hasRow();
    const int positionId = isBesideShown ? rows()[bpba.kto_id] : m_openedOn;
    Booking booking;
    const bool isStarted = write([&]() -> Outcome {
        const Result<Booking> started = startBooking(app().data(), positionId);
        if (!started)
            return started.failure();
        booking = *started;
        // Read in the same write as the start of the booking, so that the limit and the proposed
        // amount rest on the same position.
        readPosition(positionId);
        return {};
    });
    if (!isStarted)
        return false;

    markNew(rows(), booking.id);
    if (!showRow(rows(), booking.id))
        throw std::logic_error("the position does not belong to the section that is shown");
    // The user's own clerk is a proposal only where the list offers it.
    const bool isOffered = app().workspace().open(fitsbv).findKey(booking.sbId);
    rows().set({{bpba.betrag, booking.betrag}, {bpba.sb_id, isOffered ? booking.sbId : 0}});
    // Recorded even if the booking is later discarded; `unload()` then merely recalculates once
    // more.
    m_touched.insert(positionId);
    lNeu = true;
    followRow();
    refresh();
    focus("txtBetrag");
    return true;
}

/// Takes over only what the clerk could have typed, and no more money than there is.
void Buchung::copy()
{
    // Copied out first, because `newRecord()` moves the cursor to the new row.
    const Row source = rows().row();
    // With nothing to copy from, the new booking remains as it was started.
    if (!newRecord() || source.key() == 0)
        return;
    const Buchungsart copied = source[bpba.art_id];
    // The range covers payout, correction and repayment, 3 to 5, and so leaves out the old
    // repayment, 6. If the kind is outside it or its limit is not positive, the proposed kind and
    // amount stay.
    if (copied >= Buchungsart::Auszahlung && copied <= Buchungsart::Rueckzahlung
        && bookingLimit(m_position, copied).isPositive())
        rows().set({{bpba.art_id, copied}, {bpba.betrag, source[bpba.betrag]}});
    rows().set({{bpba.sb_id, source[bpba.sb_id]}, {bpba.info, source[bpba.info]}});
    // Cuts the copied amount to the limit: 500 copied with 300 available becomes 300, with a
    // message.
    kindChosen();
}

void Buchung::limitAmount()
{
    // The limit can be negative: with -50 available, an amount of 100 becomes 0 and not -50.
    if (rows()[bpba.betrag] > available())
        rows().set(bpba.betrag, std::max(available(), Money()));
}

void Buchung::kindChosen()
{
    // Tested here as well as in `limitAmount()`, so that the message appears only when the amount
    // really changes.
    if (rows()[bpba.betrag] > available()) {
        limitAmount();
        refresh();
        app().msgBox("Achtung der Buchungsbetrag wurde korrigiert!");
    }
    // Each choice of a kind resets the receiving side to the position's own profile and budget
    // year.
    rows().set(
        {{bpba.tkto_id, m_position[fiplapos.kp_id]}, {bpba.thhj_id, m_position[fiplapos.hhj_id]}});
    focus("txtBetrag");
}

Outcome Buchung::storeChanges(Cursor::Overwrite overwrite)
{
    // A new row goes through the booking logic instead of the form's ordinary storing, which is
    // why `save()` has to clear the buffer.
    if (isNew()) {
        const Result<int> booked = saveBooking(app().data(), Booking::of(rows().row()));
        return booked ? Outcome() : booked.failure();
    }
    const Outcome stored = EditForm::storeChanges(overwrite);
    // Participants are recorded only after the change was stored, and only for the section log.
    if (stored && !showsAccountLog())
        pbtlgSave(app().data(), BeteiligtAn::Buchung, rows().key());
    return stored;
}

bool Buchung::save()
{
    // Remembered before saving, since the row's state may be different afterwards.
    const bool wasNew = isNew();
    const bool saved = EditForm::save();
    if (wasNew && saved) {
        // The entries were booked, not stored, and so are still in the buffer.
        rows().revert();
        // Fetches the row as it was booked; the next line does the same for the position, whose
        // amounts the booking affects.
        rows().refreshRow(rows().key());
        app().workspace().open(vfiplapos).refreshRow(m_position.key());
        lNeu = false;
    } else if (isNew()) {
        readPosition(m_position.key()); // another workstation may have taken the money
    }
    refresh();
    return saved;
}

bool Buchung::deleteRecord(bool mitMeldung)
{
    if (viewModus) {
        app().msgBox("Löschen ist in diesem Modus nicht möglich!");
        return false;
    }
    // A stored booking is not removed: deleting it means cancelling it. Only an unsaved one is
    // discarded, below.
    if (!isNew())
        return cancel();
    if (!EditForm::deleteRecord(mitMeldung))
        return false;
    lNeu = false;
    followRow();
    return true;
}

bool Buchung::cancel()
{
    if (!app().getUserRight(Right::CancelBooking))
        return false;
    if (!rows().hasRow())
        return app().report(Outcome(refuse("Es ist keine Buchung vorhanden!")));
    // Account bookings must pass a further check before the clerk is even asked.
    if (showsAccountLog() && !app().report(checkAccountBooking(rows().row())))
        return false;
    // The question comes first, so a "no" leaves the store untouched.
    if (!app().ask("Wollen Sie die Buchung stornieren?", app().getCaption("Stornierung"))
        || !write([this] { return stornoBuchung(app().data(), m_log, rows().key()); }))
        return false;
    // Noted before the requery, while the cursor is still on the cancelled booking.
    if (!showsAccountLog())
        m_touched.insert(rows()[bpba.kto_id]);
    rows().requeryInPlace();
    return true;
}

void Buchung::print()
{
    app().msgBox("Drucken ist in diesem Formular nicht möglich!");
}

bool Buchung::queryUnload()
{
    // The account log takes no new bookings, so there is no unfinished one to discard.
    return (showsAccountLog() || discardUnfinished(*this)) && askOnLeaving();
}

void Buchung::unload()
{
    Workspace& workspace = app().workspace();
    for (const Relation* view : m_ownViews)
        workspace.close(*view);
    // Ends here for the account log, which never adds a position.
    if (m_touched.empty())
        return;
    // The sums are recalculated before the open views are read again below, or those would show
    // the old amounts.
    for (const int position : m_touched)
        projRefNachBu(app().data(), position);
    workspace.open(vfiplapos).refreshRows({m_touched.begin(), m_touched.end()});
    // Looked up with `find()`, so that the list of plans is reread only where it is already open.
    if (Cursor* plans = workspace.find(vfiplan))
        plans->requeryInPlace();
    rereadCurrentRows(app(), {&vbgbma, &projektev});
}

} // namespace fondara

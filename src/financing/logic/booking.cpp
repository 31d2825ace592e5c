/*
 * Starts and completes bookings on a financing position. startBooking() stores a row without an
 * amount; saveBooking() reads the position again, checks the entries against it and lets
 * BookingWriter fill in that row, adjust the position's totals and add the matching rows. The
 * section log `bpba` holds the booking itself, the account log `bpktoprofil` the counterparts of
 * corrections and repayments. Each of the two functions does its work inside one store
 * transaction, so row, totals and counterparts belong together.
 */
#include "financing/logic/booking.h"

#include "accounts/logic/account_lookups.h"
#include "accounts/tables/budget_year.h"
#include "base/mask.h"
#include "financing/logic/plan_bookings.h"
#include "financing/logic/texts.h"
#include "projects/logic/participants.h"

namespace fondara {

using db::bpba, db::bpktoprofil, db::fiplakopf, db::fiplapos;
using enum Buchungsart;

namespace {

/// An account profile in a budget year.
struct Account
{
    int kpId;
    int jahr;

    bool operator==(const Account&) const = default;
};

Account accountOf(const Row& position)
{
    return {position[fiplapos.kp_id], position[fiplapos.hhj_id]};
}

// Only a repayment on a payable position can go to another account. Profile and year fall back
// separately: with own account 7 in 2021, a target of 0 and 2022 becomes 7 in 2022.
Account targetOf(const Booking& booking, const Row& position)
{
    const Account own = accountOf(position);
    if (booking.art != Rueckzahlung || !position[fiplapos.auszahlbar])
        return own;
    return {booking.targetKpId > 0 ? booking.targetKpId : own.kpId,
            booking.targetJahr > 0 ? booking.targetJahr : own.jahr};
}

Outcome checkPosition(Store& store, const std::optional<Row>& position)
{
    if (!position)
        return conflict(
            "Buchung ist nicht möglich, da keine Finanzierungspositionen vorhanden sind!");
    if (!store.any(fiplakopf,
                   fiplakopf.lfdnr == (*position)[fiplapos.fp_id] && fiplakopf.isApproved())) {
        return refuse(
            "Buchung ist nicht möglich, da der Finanzierungsplan noch nicht genehmigt ist!");
    }
    return {};
}

Outcome checkEntries(const Booking& booking, const Row& position)
{
    // Other kinds, such as the Umbuchung that transfer() writes, cannot be entered as a booking.
    if (booking.art != Auszahlung && booking.art != Korrektur && booking.art != Rueckzahlung)
        return refuse("Diese Buchungsart ist hier nicht möglich!");
    if (booking.betrag.isZero() || !booking.datum.isValid() || booking.sbId == 0)
        return refuse("Ihre Angaben sind nicht vollständig!");
    if (booking.betrag.isNegative() && booking.art != Korrektur)
        return refuse("negativer Betrag ist nicht möglich!");

    // Raised to at least zero, so the message never names a negative amount. With 100.00
    // available, 100.00 passes and 100.01 is refused; a negative correction passes even at a limit
    // of zero.
    const Money limit = std::max(bookingLimit(position, booking.art), Money());
    if (booking.betrag > limit) {
        return refuse("Der Buchungsbetrag ist höher als der verfügbare Betrag von "
                      + masks::amount.format(limit) + "!");
    }
    return {};
}

Outcome checkTarget(Store& store, const Account& target, const Row& position)
{
    // Both the profile and the budget year must exist, asked in one query. The position's own
    // account is not checked.
    const Predicate isThere = db::ktoprofil.lfdnr == target.kpId
                              && exists(from(db::hhj).where(db::hhj.jahr == target.jahr));
    if (target != accountOf(position) && !store.any(db::ktoprofil, isThere))
        return refuse("Das Empfängerkonto wurde nicht gefunden!");
    return {};
}

// Prepares the row without storing it. The amount is zero, which marks it as not yet completed,
// and the target starts as the position's own account.
Row startedRow(Store& store, const Row& position, Buchungsart kind)
{
    Row row = sectionBooking(store, position, kind, Money());
    row.set({{bpba.titel, getBuchText(store, position[fiplapos.ba_id])},
             {bpba.thhj_id, position[fiplapos.hhj_id]},
             {bpba.tkto_id, position[fiplapos.kp_id]}});
    return row;
}

/// The rows of one checked booking.
class BookingWriter
{
public:
    // Members are initialised in the order of their declaration, so m_started must stay declared
    // before m_id, which may insert it. A booking without an id gets its row here, and
    // completeRow() then finds one in either case.
    BookingWriter(Store& store, const Booking& booking, const Row& position)
        : m_store(store)
        , m_booking(booking)
        , m_position(position)
        , m_target(targetOf(booking, position))
        , m_started(startedRow(store, position, booking.art))
        , m_id(booking.id > 0 ? booking.id : store.insertAll(bpba, {m_started}).front())
    {}

    Result<int> write()
    {
        // Comes first because it also detects a booking that was completed or removed meanwhile;
        // totals and counterparts are touched only after it succeeds.
        if (!completeRow())
            return conflict("Ein anderer Benutzer hat diese Buchung bereits geändert.");

        const Money amount = m_booking.betrag;
        if (m_booking.art == Auszahlung) {
            raisePosition(amount, Money());
        } else if (m_booking.art == Korrektur) {
            raisePosition(Money(), amount);
            m_store.insertAll(bpktoprofil, {twin()});
        } else {
            // Repaid money is taken off the paid total and added to the corrections: 500 paid and
            // 0 corrected become 300 and 200 after a repayment of 200.
            raisePosition(-amount, amount);
            giveBack();
        }
        return m_id;
    }

private:
    // The rows of a repayment share its key as their group; payouts and corrections carry 0.
    // pairOff() in the repair code relies on this to recognise twins.
    int group() const { return m_booking.art == Rueckzahlung ? m_id : 0; }
    QString title() const { return m_started[bpba.titel]; }

    bool completeRow()
    {
        // Matches only while the stored amount is still zero, so a second save of the same booking
        // updates nothing and write() reports a conflict.
        const Predicate isStarted =
            bpba.lfdnr == m_id && bpba.kto_id == m_position.key() && bpba.betrag == Money();
        return m_store.update(bpba, isStarted,
                              {{bpba.art_id, m_booking.art},
                               {bpba.betrag, m_booking.betrag},
                               {bpba.datum, m_booking.datum},
                               {bpba.sb_id, m_booking.sbId},
                               {bpba.info, m_booking.info},
                               {bpba.titel, title()},
                               {bpba.gkto_id, m_started[bpba.gkto_id]},
                               {bpba.tkto_id, m_target.kpId},
                               {bpba.thhj_id, m_target.jahr},
                               {bpba.storniert, false},
                               {bpba.buid, group()}})
               > 0;
    }

    void raisePosition(Money paid, Money corrected)
    {
        const Store::Unrecorded onlyTotals(m_store);
        // The new totals are built from the columns and not from m_position, which was read
        // earlier.
        m_store.update(fiplapos, m_position.key(),
                       {{fiplapos.gebucht, fiplapos.gebucht + paid},
                        {fiplapos.korrektur, fiplapos.korrektur + corrected}});
    }

    Row accountRow(Buchungsart kind, Money amount) const
    {
        Row row = accountBooking(m_store, m_position, kind, amount);
        row.set({{bpktoprofil.datum, m_booking.datum},
                 {bpktoprofil.sb_id, m_booking.sbId},
                 {bpktoprofil.buid, group()}});
        return row;
    }

    // The counterpart in the account log of a correction in the section log. It has the same kind,
    // amount, date and group, by which cancelTwins() later matches the two. A target year is set
    // only within a repayment.
    Row twin() const
    {
        Row row = accountRow(Korrektur, m_booking.betrag);
        row.set({{bpktoprofil.titel, title()},
                 {bpktoprofil.info, m_booking.info},
                 {bpktoprofil.thhj_id, group() > 0 ? m_position[fiplapos.hhj_id] : 0}});
        return row;
    }

    // `booked` is the account that carries the row, `other` the opposite side, which the title
    // names as well. Here gkto_id holds a profile, whereas the repair code reads it as a position
    // in corrections.
    Row transfer(const Account& booked, const Account& other, Money amount) const
    {
        const QString text = QString::number(other.jahr) + '-' + getKpTitel(m_store, other.kpId);
        Row row = accountRow(Umbuchung, amount);
        row.set({{bpktoprofil.kp_id, booked.kpId},
                 {bpktoprofil.hhj_id, booked.jahr},
                 {bpktoprofil.gkto_id, other.kpId},
                 {bpktoprofil.thhj_id, other.jahr},
                 {bpktoprofil.titel, QString(text + '-' + title())}});
        return row;
    }

    /// Repaid money leaves the financing by a correction, and moves on to the target by a transfer.
    void giveBack()
    {
        // m_started still has no amount, date or clerk, so these are set here. Its target stays
        // the position's own account, even if the repayment goes elsewhere.
        Row correction = m_started;
        correction.set({{bpba.art_id, Korrektur},
                        {bpba.betrag, m_booking.betrag},
                        {bpba.datum, m_booking.datum},
                        {bpba.sb_id, m_booking.sbId},
                        {bpba.gkto_id, m_position[fiplapos.kp_id]},
                        {bpba.buid, group()}});
        m_store.insertAll(bpba, {correction});

        std::vector<Row> rows{twin()};
        // The pair cancels out: a repayment of 200 books -200 on the own account and 200 on the
        // target. If both are the same account, no transfer is needed.
        if (const Account own = accountOf(m_position); own != m_target) {
            rows.push_back(transfer(own, m_target, -m_booking.betrag));
            rows.push_back(transfer(m_target, own, m_booking.betrag));
        }
        m_store.insertAll(bpktoprofil, std::move(rows));
    }

    Store& m_store;
    // Held by reference, so booking and position must outlive the writer.
    const Booking& m_booking;
    const Row& m_position;
    Account m_target;
    Row m_started;
    int m_id;
};

} // namespace

Booking Booking::of(const Row& row)
{
    return {.positionId = row[bpba.kto_id],
            .art = row[bpba.art_id],
            .betrag = row[bpba.betrag],
            .datum = row[bpba.datum],
            .sbId = row[bpba.sb_id],
            .info = row[bpba.info],
            .targetKpId = row[bpba.tkto_id],
            .targetJahr = row[bpba.thhj_id],
            .id = row.key()};
}

// A repayment is limited by what was paid. Other kinds use the availability expression of the
// table, evaluated on the given row, so the result is as current as that row.
Money bookingLimit(const Row& position, Buchungsart kind)
{
    if (kind == Rueckzahlung)
        return position[fiplapos.gebucht];
    return fiplapos.verfuegbar().evaluate(position).as<Money>();
}

Result<Booking> startBooking(Store& store, int positionId)
{
    return store.transaction([&]() -> Result<Booking> {
        const std::optional<Row> position = store.find(fiplapos, positionId);
        if (const Outcome allowed = checkPosition(store, position); !allowed)
            return allowed.failure();

        const bool canPay = bookingLimit(*position, Auszahlung).isPositive();
        const Row row = startedRow(store, *position, canPay ? Auszahlung : Rueckzahlung);
        Booking booking = Booking::of(row);
        booking.id = store.insertAll(bpba, {row}).front();
        // The proposed amount goes into the returned value only. The stored row must keep zero, or
        // completeRow() would not find it.
        if (!canPay)
            booking.betrag = bookingLimit(*position, Rueckzahlung);
        return booking;
    });
}

Result<int> saveBooking(Store& store, const Booking& booking)
{
    return store.transaction([&]() -> Result<int> {
        const std::optional<Row> position = store.find(fiplapos, booking.positionId);
        // The checks run in this order and stop at the first failure. The later ones dereference
        // the position, which is certain to exist only after checkPosition() has passed.
        Outcome allowed = checkPosition(store, position);
        if (allowed)
            allowed = checkEntries(booking, *position);
        if (allowed)
            allowed = checkTarget(store, targetOf(booking, *position), *position);
        if (!allowed)
            return allowed.failure();

        const Result<int> id = BookingWriter(store, booking, *position).write();
        // The clerk becomes a participant only if the booking was written.
        if (id)
            pbtlgSave(store, BeteiligtAn::Buchung, *id);
        return id;
    });
}

} // namespace fondara

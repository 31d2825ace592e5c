#include "multiuser/clerk.h"

#include "accounts/logic/account_bookings.h"
#include "accounts/logic/account_limits.h"
#include "accounts/logic/account_lookups.h"
#include "accounts/tables/account.h"
#include "financing/logic/booking.h"
#include "financing/logic/cancellation.h"
#include "financing/logic/plan_workflow.h"
#include "financing/logic/sums.h"
#include "shell/tables/users.h"

namespace fondara {

using namespace db;

namespace {

constexpr int year = 2026;

template<class T>
std::optional<Deed> deedIf(const Result<T>& result, Deed deed)
{
    return result ? std::optional(deed) : std::nullopt;
}

} // namespace

RandomClerk::RandomClerk(Store& store, quint64 seed)
    : m_store(store)
    , m_dice(seed)
    , m_positions(store.rows(fiplapos))
    , m_profiles(store.values(from(ktoprofil).where(ktoprofil.auszahlbar), ktoprofil.lfdnr))
{}

std::optional<Deed> RandomClerk::act()
{
    const int roll = m_dice.between(1, 100);
    if (roll <= 3)
        return approve();
    if (roll <= 55)
        return bookOnPosition();
    if (roll <= 62)
        return bookBudget();
    return roll <= 75 ? transfer() : cancelOrDelete();
}

Money RandomClerk::upToAbout(Money limit)
{
    const Money share = limit.shareRounded(Decimal::fromUnits(m_dice.between(5, 110)), 100_dec);
    return std::max(share, 0.01_eur);
}

std::optional<Deed> RandomClerk::approve()
{
    const Row& position = m_dice.pick(m_positions);
    PlanDraft draft = loadPlanDraft(m_store, position[fiplapos.fp_id]);
    if (draft.storedStatus != Planstatus::Planung)
        return {};
    draft.status = Planstatus::Genehmigt;
    const Outcome saved = saveFiPlan(m_store, draft);
    sumSectionAndProject(m_store, position[fiplapos.ba_id]);
    return deedIf(saved, {Deed::Kind::Approve, draft.planId});
}

std::optional<Deed> RandomClerk::bookOnPosition()
{
    const Row position = *m_store.find(fiplapos, m_dice.pick(m_positions).key());
    const Result<Booking> started = startBooking(m_store, position.key());
    if (!started)
        return {};

    using enum Buchungsart;
    Booking booking = *started;
    booking.art = m_dice.oneOf({Auszahlung, Auszahlung, Korrektur, Rueckzahlung});
    booking.betrag = upToAbout(bookingLimit(position, booking.art));
    if (booking.art == Korrektur && m_dice.percent(70))
        booking.betrag = -m_dice.amount(1, 20);
    booking.targetKpId = m_dice.pick(m_profiles);

    const Result<int> saved = saveBooking(m_store, booking);
    if (saved)
        projRefNachBu(m_store, position.key());
    else
        m_store.remove(bpba, booking.id);
    const auto kind = booking.art == Auszahlung  ? Deed::Kind::Payout
                      : booking.art == Korrektur ? Deed::Kind::Correction
                                                 : Deed::Kind::Repayment;
    return deedIf(saved, {kind, booking.id, position.key(), booking.betrag, booking.targetKpId});
}

std::optional<Deed> RandomClerk::bookBudget()
{
    const int profile = m_dice.pick(m_profiles);
    const Money amount = upToAbout(undistributedBudget(m_store, year, getFmagId(m_store, profile)));
    const int id = m_store.insert(bpktoprofil, newProfileBudget(m_store, year, profile));
    Row entered = *m_store.find(bpktoprofil, id);
    entered.set(bpktoprofil.betrag, amount);

    const Outcome saved = saveProfileBudget(m_store, entered);
    if (!saved)
        m_store.remove(bpktoprofil, id);
    return deedIf(saved, {Deed::Kind::Budget, id, profile, amount});
}

std::optional<Deed> RandomClerk::transfer()
{
    const int source = m_dice.pick(m_profiles);
    const int target = m_dice.pick(m_profiles);
    const Result<Assignments> values = newTransfer(m_store, year, source);
    if (!values)
        return {};
    const Money amount = upToAbout(transferableAmount(m_store, year, source));
    const int id = m_store.insert(bpktoprofil, *values);
    Row entered = *m_store.find(bpktoprofil, id);
    entered.set(
        {{bpktoprofil.betrag, amount}, {bpktoprofil.gkto_id, target}, {bpktoprofil.thhj_id, year}});

    const Outcome saved = saveTransfer(m_store, systemLevelId, entered);
    if (!saved)
        m_store.remove(bpktoprofil, id);
    return deedIf(saved, {Deed::Kind::Transfer, id, source, amount, target});
}

/// One of the newest bookings, so that several workstations reach for the same.
std::optional<Deed> RandomClerk::cancelOrDelete()
{
    const bool ofSection = m_dice.percent(70);
    const BookingLog& log = ofSection ? static_cast<const BookingLog&>(bpba) : bpktoprofil;
    const Predicate isFinished =
        log.betrag != Money() && (ofSection ? Predicate() : log.fp_id == 0);
    const std::vector<Row> newest =
        m_store.rows(from(log).where(isFinished).orderBy({descending(log.lfdnr)}).limit(6));
    if (newest.empty())
        return {};

    const Row& row = m_dice.pick(newest);
    const int booking = row[log.buid] > 0 ? row[log.buid] : row.key();
    if (row[log.storniert])
        return deedIf(deleteBuchung(m_store, log, row.key()), {Deed::Kind::Delete, booking});
    return deedIf(stornoBuchung(m_store, log, row.key()), {Deed::Kind::Cancel, booking});
}

} // namespace fondara

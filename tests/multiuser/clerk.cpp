/*
 * Draws random commands by weight, runs them through the program's own booking functions and
 * reports each as a Deed. act() rolls for the kind; the chosen method picks its rows, sees how
 * much could be moved and lets anyAmount() bend that figure. Looking and preparing come before
 * judged() opens the saving transaction, so other workstations can change the data in between, and
 * the saving function decides on what it finds then.
 */
#include "multiuser/clerk.h"

#include "accounts/logic/account_bookings.h"
#include "accounts/logic/account_limits.h"
#include "accounts/logic/account_lookups.h"
#include "accounts/tables/account.h"
#include "costs/logic/statement_booking.h"
#include "costs/logic/statement_entries.h"
#include "costs/tables/statements.h"
#include "financing/logic/booking.h"
#include "financing/logic/cancellation.h"
#include "financing/logic/plan_workflow.h"
#include "financing/logic/sums.h"
#include "financing/tables/plans.h"
#include "projects/tables/sections.h"
#include "shell/tables/protocols.h"
#include "shell/tables/users.h"

namespace fondara {

using namespace db;

namespace {

// CrowdTest enters its group budget and checks the account totals for the same year, so the two
// must change together.
constexpr int year = 2026;

} // namespace

// The lists are read once and not refreshed, so positions, payable profiles and statements have to
// exist before a clerk is made. The rows in m_positions grow old as others book: they serve for
// keys and links, not for totals.
RandomClerk::RandomClerk(Store& store, quint64 seed)
    : m_store(store)
    , m_dice(seed)
    , m_positions(store.rows(fiplapos))
    , m_profiles(store.values(from(ktoprofil).where(ktoprofil.auszahlbar), ktoprofil.lfdnr))
    , m_projects(store.values(from(kf), kf.proj_id))
{}

std::optional<Deed> RandomClerk::act()
{
    // The limits below are cumulative: of 100 rolls 3 approve, 52 book on a position, 7 enter a
    // budget, 13 transfer, 22 cancel or delete and 3 settle.
    const int roll = m_dice.between(1, 100);
    if (roll <= 3)
        return approve();
    if (roll <= 55)
        return bookOnPosition();
    if (roll <= 62)
        return bookBudget();
    if (roll <= 75)
        return transfer();
    return roll <= 97 ? cancelOrDelete() : settle();
}

Money RandomClerk::anyAmount(Money seen)
{
    const Money cent = 0.01_eur;
    // Six cases have one chance in ten each, the share has the other four. With 200 euros seen,
    // case 4 gives 200.01 or 199.99, case 5 may give -200.01 and case 6 may give 600.
    switch (m_dice.between(1, 10)) {
    case 1:
        return Money();
    case 2:
        return cent;
    case 3:
        return seen;
    case 4:
        return seen + m_dice.oneOf({cent, -cent});
    case 5:
        return -m_dice.oneOf({cent, m_dice.amount(1, 20), seen.abs() + cent});
    case 6:
        return m_dice.oneOf({seen.abs() * 3, m_dice.amount(10'000, 100'000)});
    default:
        // From 5 to 110 percent: 200 euros seen give 10 to 220, which can exceed the limit. If
        // nothing or less was seen, the share is not positive and a cent is asked for.
        return std::max(seen.shareRounded(Decimal::fromUnits(m_dice.between(5, 110)), 100_dec),
                        cent);
    }
}

bool RandomClerk::judged(const std::function<bool()>& command, const std::function<void()>& undo)
{
    bool done = false;
    // A refusal leaves the transaction by a normal return, so the undo and the protocol row are
    // committed together.
    m_store.transaction([&] {
        done = command();
        if (done)
            return;
        if (undo)
            undo();
        m_store.insert(applprot);
    });
    return done;
}

std::optional<Deed> RandomClerk::approve()
{
    const Row& position = m_dice.pick(m_positions);
    PlanDraft draft = loadPlanDraft(m_store, position[fiplapos.fp_id]);
    // Checked before the transaction: two clerks can both get past this with the same plan, and
    // saveFiPlan() has to judge the later one.
    if (draft.storedStatus != Planstatus::Planung)
        return {};
    draft.status = Planstatus::Genehmigt;
    const bool done = judged([&] {
        if (!saveFiPlan(m_store, draft))
            return false;
        sumSectionAndProject(m_store, position[fiplapos.ba_id]);
        return true;
    });
    return Deed{Deed::Kind::Approve, draft.planId, 0, {}, 0, !done};
}

std::optional<Deed> RandomClerk::bookOnPosition()
{
    using enum Buchungsart;
    // Read again by key, since the limit must come from the present totals.
    const Row position = *m_store.find(fiplapos, m_dice.pick(m_positions).key());
    const Buchungsart art = m_dice.oneOf({Auszahlung, Auszahlung, Korrektur, Rueckzahlung});
    const auto kind = art == Auszahlung  ? Deed::Kind::Payout
                      : art == Korrektur ? Deed::Kind::Correction
                                         : Deed::Kind::Repayment;
    Deed deed{kind, 0, position.key(), anyAmount(bookingLimit(position, art)),
              m_dice.pick(m_profiles)};

    std::optional<Result<Booking>> started;
    deed.isRefused = !judged(
        [&] { return static_cast<bool>(started.emplace(startBooking(m_store, position.key()))); });
    // Starting and saving are separate transactions, between which others can book. A refused
    // start is reported with id 0.
    if (deed.isRefused)
        return deed;
    Booking booking = **started;
    booking.art = art;
    booking.betrag = deed.amount;
    booking.targetKpId = deed.target;
    deed.id = booking.id;
    // The started row is already committed, so a refusal has to remove it.
    deed.isRefused = !judged(
        [&] {
            if (!saveBooking(m_store, booking))
                return false;
            projRefNachBu(m_store, position.key());
            return true;
        },
        [&] { m_store.remove(bpba, booking.id); });
    return deed;
}

std::optional<Deed> RandomClerk::bookBudget()
{
    const int profile = m_dice.pick(m_profiles);
    const Money amount = anyAmount(undistributedBudget(m_store, year, getFmagId(m_store, profile)));
    // Inserted before judged() begins, hence the undo below for a refused budget.
    const int id = m_store.insert(bpktoprofil, newProfileBudget(m_store, year, profile));
    Row entered = *m_store.find(bpktoprofil, id);
    entered.set(bpktoprofil.betrag, amount);

    const bool done = judged([&] { return static_cast<bool>(saveProfileBudget(m_store, entered)); },
                             [&] { m_store.remove(bpktoprofil, id); });
    return Deed{Deed::Kind::Budget, id, profile, amount, 0, !done};
}

std::optional<Deed> RandomClerk::transfer()
{
    const int source = m_dice.pick(m_profiles);
    const int target = m_dice.pick(m_profiles);
    std::optional<Result<Assignments>> values;
    // Opening gets a verdict of its own; when it is refused, no row has been inserted yet.
    if (!judged(
            [&] { return static_cast<bool>(values.emplace(newTransfer(m_store, year, source))); }))
        return Deed{Deed::Kind::OpenTransfer, 0, source, {}, 0, true};

    const Money amount = anyAmount(transferableAmount(m_store, year, source));
    const int id = m_store.insert(bpktoprofil, **values);
    Row entered = *m_store.find(bpktoprofil, id);
    entered.set(
        {{bpktoprofil.betrag, amount}, {bpktoprofil.gkto_id, target}, {bpktoprofil.thhj_id, year}});

    const bool done =
        judged([&] { return static_cast<bool>(saveTransfer(m_store, systemLevelId, entered)); },
               [&] { m_store.remove(bpktoprofil, id); });
    return Deed{Deed::Kind::Transfer, id, source, amount, target, !done};
}

/// One of the newest bookings, so that several workstations reach for the same.
std::optional<Deed> RandomClerk::cancelOrDelete()
{
    const bool ofSection = m_dice.percent(70);
    // The cast gives both branches the common base type, so the reference binds to the log itself.
    const BookingLog& log = ofSection ? static_cast<const BookingLog&>(bpba) : bpktoprofil;
    // What a statement booked is not the clerks' to cancel here.
    const Predicate isFinished = log.betrag != Money() && !startsWith(log.titel, "KF-")
                                 && (ofSection ? Predicate() : log.fp_id == 0);
    const std::vector<Row> newest =
        m_store.rows(from(log).where(isFinished).orderBy({descending(log.lfdnr)}).limit(6));
    if (newest.empty())
        return {};

    const Row& row = m_dice.pick(newest);
    // The deed names the whole booking, the command gets the row: a row 41 with buid 40 is
    // reported as 40, and so is row 40 with buid 0.
    const int booking = row[log.buid] > 0 ? row[log.buid] : row.key();
    const bool deletes = row[log.storniert];
    const bool done = judged([&] {
        return static_cast<bool>(deletes ? deleteBuchung(m_store, log, row.key())
                                         : stornoBuchung(m_store, log, row.key()));
    });
    return Deed{deletes ? Deed::Kind::Delete : Deed::Kind::Cancel, booking, 0, {}, 0, !done};
}

/// Opens the latest statement of a project, or the next one after it when it is valid, gives
/// some positions an actual income and books it valid.
std::optional<Deed> RandomClerk::settle()
{
    if (m_projects.empty())
        return {};
    const int projectId = m_dice.pick(m_projects);
    // A project is settled once its plans are approved; none can be approved afterwards.
    if (m_store.any(from(fiplakopf)
                        .join(bgabschnitte, bgabschnitte.lfdnr == fiplakopf.ba_id)
                        .where(bgabschnitte.proj_id == projectId
                               && fiplakopf.status != Planstatus::Genehmigt)))
        return {};
    const auto [latest, isValid] = m_store.one(
        from(kf).where(kf.proj_id == projectId).orderBy({descending(kf.lfdnr)}).limit(1), kf.lfdnr,
        kf.gueltig);
    const Result<StatementWork> opened = isValid ? newFollowUpStatement(m_store, projectId, latest)
                                                 : openStatement(m_store, projectId, latest);
    // Opening is not judged, so a refusal here leaves neither a deed nor a protocol row.
    if (!opened)
        return {};
    StatementWork work = *opened;
    for (Row& position : work.positions) {
        // A refused entry leaves the position as it was, as the grid does.
        if (m_dice.percent(40))
            std::ignore = enterIncome(position, anyAmount(financedOf(position)));
    }
    Deed deed{Deed::Kind::Statement, work.kfId};
    // Collected before bookStatement() runs, so a refused deed carries its incomes too. Positions
    // that are unchanged or new are left out.
    for (const Row& position : work.positions) {
        if (position[projfpp.changed] && !position[projfpp.new_])
            deed.incomes.push_back(
                {position[projfpp.lfdnr], position[projfpp.te], financedOf(position)});
    }
    deed.isRefused = !judged([&] {
        return static_cast<bool>(
            bookStatement(m_store, work, headFigures(work.sections, work.positions)));
    });
    return deed;
}

} // namespace fondara

/*
 * Repairs the two booking logs for a range of years: the account log `bpktoprofil` and the section
 * log `bpba`. Two passes restore links from the financing position, one carries cancellations
 * between twin rows, and one adds plan bookings that the account log lacks. cancelTwins() compares
 * plan, section and profile, so rows with missing links may find their twin only after
 * repairAccountLog() and repairSectionLog() have run.
 */
#include "financing/logic/booking_repair.h"

#include "financing/tables/bookings.h"

namespace fondara {

using namespace db;

namespace {

// Goes by the year of the booking date, which may differ from the budget year in hhj_id.
Predicate datedIn(const BookingLog& log, Years years)
{
    return years.contain(yearOf(log.datum));
}

/// One row of either log, as far as pairing it needs.
struct Twin
{
    int id;
    int group;
    bool isCancelled;
    // Set by pairOff(), so that a row is used for one pair at most.
    bool isPaired = false;
};

/// The rows of both logs that agree in all that twins have in common. Mostly one of each, but a
/// clerk may book the same correction twice on one day.
struct Lookalikes
{
    Buchungsart kind;
    std::vector<Twin> account;
    std::vector<Twin> section;
};

/// Kind, position, profile, plan, section, year, amount and date.
using TwinKey = std::tuple<Buchungsart, int, int, int, int, int, Money, QDate>;

std::map<TwinKey, Lookalikes> readLookalikes(Store& store, Years years)
{
    std::map<TwinKey, Lookalikes> all;
    // Reads one log into its side of the map. Position and profile are passed in because the logs
    // name them differently: gkto_id is the position in the account log but the profile in the
    // section log.
    const auto read = [&](const auto& log, const Column<int>& position, const Column<int>& profile,
                          std::vector<Twin> Lookalikes::*side, const Predicate& hasPartner) {
        using enum Buchungsart;
        // The join leaves out rows whose position does not exist. Sorting by key makes lookalikes
        // pair in the order in which they were stored.
        const Select rows = from(log)
                                .join(fiplapos, fiplapos.lfdnr == position)
                                .where(in(log.art_id, {Genehmigung, Korrektur, Reservierung})
                                       && datedIn(log, years) && hasPartner)
                                .orderBy({log.lfdnr});
        for (const auto& [id, group, cancelled, kind, pos, kp, plan, ba, year, amount, date] :
             store.list(rows, log.lfdnr, log.buid, log.storniert, log.art_id, position, profile,
                        log.fp_id, log.ba_id, log.hhj_id, log.betrag, log.datum)) {
            Lookalikes& lookalikes = all[{kind, pos, kp, plan, ba, year, amount, date}];
            lookalikes.kind = kind;
            (lookalikes.*side).push_back({id, group, cancelled});
        }
    };
    // Limits the account log to rows that have some section row of the same position, kind and
    // amount. The remaining parts of the key are compared by the map.
    const Predicate partners = bpba.kto_id == bpktoprofil.gkto_id
                               && bpba.art_id == bpktoprofil.art_id
                               && bpba.betrag == bpktoprofil.betrag;
    read(bpktoprofil, bpktoprofil.gkto_id, bpktoprofil.kp_id, &Lookalikes::account,
         exists(from(bpba).where(partners)));
    read(bpba, bpba.kto_id, bpba.gkto_id, &Lookalikes::section, {});
    return all;
}

/// Pairs the rows one to one, the surest pairs first, so that a cancelled row whose twin is
/// cancelled already does not take a valid lookalike with it.
void pairOff(Lookalikes& rows, const std::function<void(const Twin&, const Twin&)>& paired)
{
    using Rule = bool (*)(const Twin&, const Twin&);
    // The first argument is the account row, the second the section row. Two valid rows in group 0
    // meet no rule and stay unpaired, which is harmless because there is no cancellation to carry
    // over.
    constexpr Rule rules[]{
        [](const Twin& a, const Twin& b) {
            return a.group == b.group && a.isCancelled && b.isCancelled;
        },
        [](const Twin& a, const Twin& b) { return a.group == b.group && a.group != 0; },
        [](const Twin& a, const Twin& b) { return a.isCancelled && b.isCancelled; },
        [](const Twin& a, const Twin& b) {
            // Only group 0 can still match here, since the second rule has used up equal groups
            // other than 0.
            return a.group == b.group && a.isCancelled != b.isCancelled;
        },
        [](const Twin& a, const Twin& b) { return a.isCancelled != b.isCancelled; },
    };
    // The rules form the outer loop, so a strong match anywhere goes before a weaker one. With
    // account rows A1 cancelled and A2 valid, and section rows S1 valid and S2 cancelled, all in
    // group 0, A1 takes S2 in the first round. Otherwise A1 could take S1 and cancel it.
    for (const Rule belongTogether : rules) {
        for (Twin& account : rows.account) {
            for (Twin& section : rows.section) {
                if (!account.isPaired && !section.isPaired && belongTogether(account, section)) {
                    account.isPaired = section.isPaired = true;
                    paired(account, section);
                }
            }
        }
    }
}

} // namespace

void repairAccountLog(Store& store, Years years)
{
    const auto& log = bpktoprofil;
    const Predicate checked = log.namesPosition() && datedIn(log, years);
    const Predicate isItsPosition = fiplapos.lfdnr == log.gkto_id;
    // Removes rows without an amount or without an existing position, so the link repair below
    // does not have to deal with them.
    store.remove(
        log, checked && (log.betrag == Money() || !exists(from(fiplapos).where(isItsPosition))));

    // Each link is filled separately, and only where the log has 0 and the position has a value. A
    // section of 9 in the log stays 9 even if the position says 12.
    for (const auto& [link, source] :
         {std::pair{&log.ba_id, &fiplapos.ba_id}, {&log.fp_id, &fiplapos.fp_id}}) {
        store.update(
            from(log).join(fiplapos, isItsPosition).where(checked && *link == 0 && *source != 0),
            {{*link, *source}});
    }
}

void repairSectionLog(Store& store, Years years)
{
    // One missing link is enough to copy all three from the position, including those already
    // filled. `differs` spares rows that would not change, for example when the position itself
    // has no section.
    const Predicate lacksLink = bpba.gkto_id == 0 || bpba.ba_id == 0 || bpba.fp_id == 0;
    const Predicate differs = bpba.gkto_id != fiplapos.kp_id || bpba.ba_id != fiplapos.ba_id
                              || bpba.fp_id != fiplapos.fp_id;
    // Rows without an amount are left alone; startBooking() stores such rows for bookings not yet
    // completed.
    store.update(from(bpba)
                     .join(fiplapos, fiplapos.lfdnr == bpba.kto_id)
                     .where(lacksLink && differs && datedIn(bpba, years) && bpba.betrag != Money()),
                 {{bpba.gkto_id, fiplapos.kp_id},
                  {bpba.ba_id, fiplapos.ba_id},
                  {bpba.fp_id, fiplapos.fp_id}});
}

void cancelTwins(Store& store, Years years)
{
    // The keys are collected first and the logs updated afterwards. Cancellations are only ever
    // added, never taken back.
    std::vector<int> inAccountLog;
    std::vector<int> inSectionLog;
    for (auto& entry : readLookalikes(store, years)) {
        Lookalikes& rows = entry.second;
        pairOff(rows, [&](const Twin& account, const Twin& section) {
            if (account.isCancelled && !section.isCancelled)
                inSectionLog.push_back(section.id);
            // The section log has no say over an approval.
            if (section.isCancelled && !account.isCancelled
                && rows.kind != Buchungsart::Genehmigung)
                inAccountLog.push_back(account.id);
        });
    }
    store.update(bpktoprofil, in(bpktoprofil.lfdnr, inAccountLog), {{bpktoprofil.storniert, true}});
    store.update(bpba, in(bpba.lfdnr, inSectionLog), {{bpba.storniert, true}});
}

void addMissingPlanBookings(Store& store, Years years)
{
    const auto& log = bpktoprofil;
    // A plan still in planning counts only if it is reserved, and gets a reservation; an approved
    // plan gets an approval.
    const Predicate isReserved = fiplakopf.status == Planstatus::Planung && fiplakopf.reserviert;
    // The years are compared with the start of the plan, since there is no booking to take a date
    // from. The search for an existing booking is not limited to these years.
    const Select unbooked =
        from(fiplapos)
            .join(fiplakopf, fiplakopf.lfdnr == fiplapos.fp_id)
            .where(
                (isReserved || fiplakopf.status == Planstatus::Genehmigt)
                && years.contain(fiplakopf.fstart) && fiplapos.genehmigt != Money()
                && !exists(from(log).where(log.gkto_id == fiplapos.lfdnr && log.namesPosition())))
            .orderBy({fiplapos.lfdnr});
    // The approved amount is booked with reversed sign: a position of 1000 gives -1000 on its
    // account.
    store.insertFrom(log,
                     {{log.art_id, choose(isReserved, constant(Buchungsart::Reservierung),
                                          Buchungsart::Genehmigung)},
                      {log.betrag, -fiplapos.genehmigt},
                      {log.hhj_id, fiplapos.hhj_id},
                      {log.kp_id, fiplapos.kp_id},
                      {log.ba_id, fiplapos.ba_id},
                      {log.fp_id, fiplapos.fp_id},
                      {log.gkto_id, fiplapos.lfdnr},
                      {log.sb_id, fiplakopf.fsb_id},
                      {log.datum, QDate()}, // nobody knows when it should have been booked
                      {log.titel, "Buchung autom .erstellt!"}},
                     unbooked);
}

} // namespace fondara

#pragma once

#include "financing/tables/positions.h"
#include "projects/tables/sections.h"

namespace fondara {

enum class Buchungsart {
    Budget = 1,
    Genehmigung = 2, ///< minus the approved amount
    Auszahlung = 3,
    Korrektur = 4, ///< signed, with a row in each log; positive lowers the financing
    Rueckzahlung = 5,
    AlteRueckzahlung = 6, ///< no longer booked, but still counted
    Altprojekt = 7,
    Umbuchung = 8,    ///< a pair: negative on the source, positive on the target
    Reservierung = 9, ///< minus the reserved amount
};

} // namespace fondara

namespace fondara::db {

/// What both booking logs have. They share their keys, because a booking group is named after a
/// row of either.
struct BookingLog : Table
{
    explicit BookingLog(const char* name) : Table(name) {}
    Column<int> lfdnr = key("lfdnr", "buchung");
    Column<Buchungsart> art_id = integer<Buchungsart>("art_id");
    Column<int> hhj_id = integer("hhj_id");
    Column<int> thhj_id = integer("thhj_id"); ///< the budget year of the other side
    Column<int> fp_id = integer("fp_id").withIndex();
    Column<Money> betrag = money("betrag");
    Column<QDate> datum = date("datum").initiallyNow();
    Column<QString> titel = text("titel", 254);
    Column<QString> info = memo("info");
    Column<int> sb_id = integer("sb_id").initiallyFrom(&Selection::nSbId);
    Column<bool> storniert = flag("storniert");     ///< cancelled: it stays, but never counts
    Column<int> buid = integer("buid").withIndex(); ///< booking group; 0 for none
};

/// The section log: payouts, corrections and repayments of financing positions.
struct Bpba : BookingLog
{
    Bpba() : BookingLog("bpba") {}
    /// A booking outlives its section: money that moved stays in the log.
    Column<int> ba_id = integer("ba_id").withIndex();
    /// The one deletion that takes bookings with it: a position deleted in the plan or the project
    /// window.
    Column<int> kto_id = integer("kto_id").ownedBy(fiplapos);
    /// The section; for a correction the position's account profile.
    Column<int> gkto_id = integer("gkto_id");
    Column<int> tkto_id = integer("tkto_id"); ///< the account profile that receives a repayment
    Column<bool> marker = flag("marker");
};
extern const Bpba bpba;

/// The account log: budgets, approvals, corrections, transfers and reservations of profiles.
struct Bpktoprofil : BookingLog
{
    Bpktoprofil() : BookingLog("bpktoprofil") { index({&kp_id, &hhj_id}); }
    Column<int> ba_id = integer("ba_id");
    Column<int> kp_id = integer("kp_id");
    /// A key of another table for each kind, so always test the kind with it: `hhj_fmag` for a
    /// budget, `ktoprofil` for a transfer or an old project, else `fiplapos`.
    Column<int> gkto_id = integer("gkto_id").withIndex();

    /// Booked by a plan, so that `gkto_id` is a financing position.
    Predicate namesPosition() const
    {
        using enum Buchungsart;
        return in(art_id, {Genehmigung, Korrektur, Reservierung});
    }
};
extern const Bpktoprofil bpktoprofil;

/// The account-log rows of the booking group `nBuId`.
struct Bpktobuidv : View
{
    Bpktobuidv() : View("bpktobuidv", bpktoprofil) {}

    Select rows(const Selection& selection) const override
    {
        return from(bpktoprofil).where(bpktoprofil.buid == selection.nBuId);
    }
};
extern const Bpktobuidv bpktobuidv;

/// The account-log rows of the plan `nFpId`.
struct Bpfiplanv : View
{
    Bpfiplanv() : View("bpfiplanv", bpktoprofil) {}

    Select rows(const Selection& selection) const override
    {
        return from(bpktoprofil).where(bpktoprofil.fp_id == selection.nFpId);
    }
};
extern const Bpfiplanv bpfiplanv;

} // namespace fondara::db

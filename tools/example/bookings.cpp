/*
 * Turns the progress of a phase into bookings on one position. Bookkeeper writes them to the
 * section, to the group account or to both, moves its own booking day forward and keeps the
 * position's totals of paid and corrected money, from which it tells what is still available. The
 * functions after it play out courses of events: payment in instalments, a settlement, or one
 * example of each event. addBookings binds the money first and then picks the course.
 */
#include "example/story.h"

namespace fondara::example {

using namespace db;
using enum Buchungsart;

namespace {

/// Books on one position, day after day, and keeps its totals.
class Bookkeeper
{
public:
    // World, section and position are held by reference and must outlive the bookkeeper. The text
    // is fetched once, so all bookings made through it carry the same one.
    Bookkeeper(World& world, Section& section, const Position& position, QDate day)
        : m_world(world)
        , m_section(section)
        , m_position(position)
        , m_text(section.bookingText())
        , m_day(day)
    {}

    // Of 10,000 approved, with 500 corrected and 6,000 booked, 3,500 are left.
    Money available() const
    {
        const Row& row = m_position.row;
        return row[fiplapos.genehmigt] - row[fiplapos.korrektur] - row[fiplapos.gebucht];
    }

    // Bookings made without a wait between them fall on the same day. The count starts no earlier
    // than the first of January of the position's budget year, even if the phase began before.
    void wait() { m_day = m_world.shop.dayAfter(std::max(m_day, QDate(year(), 1, 1)), 14, 60); }

    // Puts the whole approved amount on the group account as a negative. Corrections go there as
    // positive amounts and so release part of it: -10,000 and 500 leave 9,500 bound. The totals of
    // the position stay as they are.
    void bind(Buchungsart kind) { bookOnAccount(kind, -m_position.row[fiplapos.genehmigt], false); }

    void pay(Money amount, const QString& note, bool isCancelled = false)
    {
        // A cancelled payment is written like any other and also notes the participant, but leaves
        // the total alone.
        const Row& booking = bookOnSection(Auszahlung, amount, note, isCancelled);
        if (!isCancelled)
            raise(m_position.row, fiplapos.gebucht, amount);
        noteParticipant(
            m_world, m_section.project, Beteiligung::Buchung, m_section.project.financial(), m_text,
            {{bgprojbtlg.ba_id, m_section.row.key()}, {bgprojbtlg.bu_id, booking.key()}});
    }

    // Books twice, on the section and on the group account. Both rows share the group number,
    // which ties them to a refund; 0 means that the correction stands alone.
    void correct(Money amount, const QString& note, int group = 0, bool isCancelled = false)
    {
        Row& booking = bookOnSection(Korrektur, amount, note, isCancelled);
        // Replaces the counter account that bookOnSection has set, the section, by the group
        // account.
        booking.set({{bpba.gkto_id, m_position.profile.id}, {bpba.buid, group}});
        Row& twin = bookOnAccount(Korrektur, amount, isCancelled);
        twin.set({{bpktoprofil.info, note},
                  {bpktoprofil.buid, group},
                  {bpktoprofil.thhj_id, group != 0 ? year() : 0}});
        if (!isCancelled)
            raise(m_position.row, fiplapos.korrektur, amount);
    }

    // Lowers the paid total, which makes the money available again. For a Rueckzahlung a
    // correction of the same amount takes it away at once: 100 less paid and 100 more corrected
    // leave available() unchanged. For the other kind it stays available.
    void repay(Buchungsart kind, Money amount, const QString& note)
    {
        Row& booking = bookOnSection(kind, amount, note, false);
        raise(m_position.row, fiplapos.gebucht, -amount);
        if (kind == Rueckzahlung) {
            // The refund's own key serves as group number, so it can be set only after the row
            // exists.
            booking.set(bpba.buid, booking.key());
            correct(amount, note, booking.key());
        }
    }

private:
    int year() const { return m_position.row[fiplapos.hhj_id]; }

    Row& bookOnSection(Buchungsart kind, Money amount, const QString& note, bool isCancelled)
    {
        // Several positions book on one section, so an earlier day must not replace a later one.
        // Cancelled bookings count too.
        m_section.lastBooking = std::max(m_section.lastBooking, m_day);
        return m_world.shop.add(bpba, {{bpba.art_id, kind},
                                       {bpba.kto_id, m_position.row.key()},
                                       {bpba.gkto_id, m_section.row.key()},
                                       {bpba.tkto_id, m_position.profile.id},
                                       {bpba.thhj_id, year()},
                                       {bpba.hhj_id, year()},
                                       {bpba.ba_id, m_section.row.key()},
                                       {bpba.fp_id, m_position.plan.key()},
                                       {bpba.betrag, amount},
                                       {bpba.datum, m_day},
                                       {bpba.titel, m_text},
                                       {bpba.info, note},
                                       {bpba.sb_id, m_section.project.financial().key()},
                                       {bpba.storniert, isCancelled}});
    }

    Row& bookOnAccount(Buchungsart kind, Money amount, bool isCancelled)
    {
        return m_world.ledger.book(kind, m_position.profile, year(), amount,
                                   {{bpktoprofil.gkto_id, m_position.row.key()},
                                    {bpktoprofil.ba_id, m_section.row.key()},
                                    {bpktoprofil.fp_id, m_position.plan.key()},
                                    {bpktoprofil.datum, m_day},
                                    {bpktoprofil.titel, m_text},
                                    {bpktoprofil.sb_id, m_section.project.financial().key()},
                                    {bpktoprofil.storniert, isCancelled}});
    }

    World& m_world;
    Section& m_section;
    const Position& m_position;
    QString m_text;
    QDate m_day;
};

// The mistake repeats the first instalment on the same day as a cancelled booking, so the paid
// total is still the sum of the instalments.
void payInInstalments(Bookkeeper& books, Dice& dice, Money total, int count, bool withMistake)
{
    int number = 0;
    for (const Money amount : dice.split(total, count, 0.01_eur)) {
        const QString note = QString("%1. Mittelabruf").arg(++number);
        books.wait();
        books.pay(amount, note);
        if (withMistake && number == 1)
            books.pay(amount, "Versehentlich doppelt gebucht", true);
    }
}

void bookEverything(Bookkeeper& books, Dice& dice)
{
    // Read once before anything is paid, so that the shares below refer to the whole amount and
    // not to a shrinking rest. At most about 70 percent is paid and 4 corrected, which leaves
    // enough for the others.
    const Money approved = books.available();
    payInInstalments(books, dice, dice.share(approved, 60, 70, 100_eur), 3, true);
    books.wait();
    books.correct(dice.share(approved, 8, 12, 100_eur), "Falsches Konto", 0, true);
    books.correct(dice.share(approved, 2, 4, 100_eur), "Günstigere Vergabe");
    books.wait();
    books.repay(Rueckzahlung, dice.share(approved, 1, 3, 10_eur), "Skonto nachträglich gewährt");
    books.repay(AlteRueckzahlung, dice.share(approved, 1, 2, 10_eur), "Überzahlung erstattet");
}

// Nothing is left available at the end: of 10,000 with 1,000 unspent, 9,000 are paid and 1,000
// corrected. A refund occurs only where all was spent, and its own correction keeps the rest at
// zero.
void settle(Bookkeeper& books, Dice& dice)
{
    const Money approved = books.available();
    const Money unspent = dice.percent(20) ? dice.share(approved, 2, 15, 1_eur) : 0_eur;
    payInInstalments(books, dice, approved - unspent, dice.between(2, 6), dice.percent(6));
    books.wait();
    if (unspent.isPositive())
        books.correct(unspent, "Nicht benötigte Mittel");
    else if (dice.percent(8))
        books.repay(Rueckzahlung, dice.share(approved, 1, 6, 1_eur), "Überschuss nach Abrechnung");
}

} // namespace

void addBookings(World& world, Section& section, const Phase& phase, const Position& position)
{
    // The comparisons rely on the order of the values in Progress.
    if (phase.progress < Progress::Reserved)
        return;
    Dice& dice = world.shop.dice;
    Bookkeeper books(world, section, position, phase.day);
    // A reservation binds the money and ends there; from approval on, payments may follow.
    books.bind(phase.progress == Progress::Reserved ? Reservierung : Genehmigung);
    if (phase.progress == Progress::Reserved)
        return;

    // Matters to the last branch alone: approved money of a later year stays unpaid there.
    const bool isDue = position.row[fiplapos.hhj_id] <= world.shop.thisYear();
    if (!position.profile.isPayable) {
        books.pay(books.available(), {}); // such money counts as paid once it is approved
    } else if (phase.progress == Progress::Settled) {
        settle(books, dice);
    } else if (section.isEventful && section.positions.size() == 1) {
        // Needs the section's only position, so that the full set of events is booked once for the
        // section.
        bookEverything(books, dice);
    } else if (isDue && (section.isEventful || dice.percent(85))) {
        // Part of the money remains open, as the phase is not settled. An eventful section always
        // gets here when due; of the others about 15 percent keep just their approval.
        const Money total = dice.share(books.available(), 25, 85, 10_eur);
        payInInstalments(books, dice, total, dice.between(1, 4), dice.percent(6));
    }
}

} // namespace fondara::example

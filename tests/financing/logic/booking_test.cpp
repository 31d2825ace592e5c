/*
 * Checks how bookings on an approved financing position are limited, saved, cancelled, deleted and
 * described. The cases start from a position of 2,000 with a payout of 500 and follow two logs
 * that must agree, bpba for the section and bpktoprofil for the account. Results are mostly read
 * back as text such as "3:500 x5:20", with the kind before the colon, the amount after it and an x
 * for a cancelled row. The rows that one repayment writes share a group key in buid, and a booking
 * must be cancelled before it can be deleted.
 */
#include "base/clock.h"
#include "financing/logic/financing_lookups.h"
#include "financing/logic/money_test.h"
#include "financing/logic/texts.h"
#include "projects/tables/participants.h"
#include "shell/logic/app.h"

namespace fondara {
namespace {

using namespace db;
using enum Buchungsart;

/// A position of 2,000, of which 500 are paid.
class BookingTest : public MoneyTest
{
protected:
    // The members below are initialised before this body runs, so fund already names a stored
    // position. The payout leaves 1,500 to spend and 500 to repay, the two limits that the cases
    // build on.
    BookingTest() { sample.book(fund, Auszahlung, 500_eur); }

    // Returns the key of the repayment, which is also the buid of the rows that it writes in both
    // logs. The target decides whether money is transferred: the position's own account and year
    // give no transfer.
    int repay(Money amount, int kpId, int jahr)
    {
        Booking booking = sample.booking(fund, Rueckzahlung, amount);
        booking.targetKpId = kpId;
        booking.targetJahr = jahr;
        return sample.book(booking);
    }

    // Must stay above fund: members are initialised in the order of declaration, and fund is
    // looked up through plan.
    const int plan = sample.addPlan(Planstatus::Genehmigt, {{sample.baufonds, 2'000_eur}});
    const int fund = sample.position(plan, sample.baufonds);
};
ON_BOTH_ENGINES(BookingTest);

TEST_P(BookingTest, AmountsOutsideTheLimitsAreRefused)
{
    const std::vector<Row> before = everything();
    // With 500 of 2,000 paid, 1,500.01 and 500.01 are each one cent over the limit of their kind.
    // The last entry is refused for its kind, since an amount of 1 would fit.
    for (const auto& [kind, amount] : {std::pair{Auszahlung, 1'500.01_eur},
                                       {Korrektur, 1'500.01_eur},
                                       {Rueckzahlung, 500.01_eur},
                                       {Auszahlung, -9'000_eur},
                                       {Rueckzahlung, -1_eur},
                                       {Korrektur, 0_eur},
                                       {Genehmigung, 1_eur}})
        EXPECT_FALSE(saveBooking(*store, sample.booking(fund, kind, amount))) << int(kind);
    // The target year 1900 leads to an exception instead of a refusal. Like the refusals above, it
    // must leave the tables as they were.
    EXPECT_THROW(repay(1_eur, sample.denkmal, 1900), std::logic_error);
    EXPECT_TRUE(everything() == before);

    // A negative correction gives money back to the position: 2,000 - 500 + 100 = 1,600.
    sample.book(fund, Korrektur, -100_eur);
    EXPECT_EQ(bookingLimit(row(fiplapos, fund), Auszahlung), 1'600_eur);

    const int reserved = sample.addPlan(Planstatus::Planung, {{sample.denkmal, 10_eur}});
    EXPECT_EQ(startBooking(*store, sample.position(reserved, sample.denkmal)).message(),
              "Buchung ist nicht möglich, da der Finanzierungsplan noch nicht genehmigt ist!");

    // A settled plan still takes bookings.
    store->update(fiplakopf, plan, {{fiplakopf.status, Planstatus::Abgerechnet}});
    EXPECT_TRUE(saveBooking(*store, sample.booking(fund, Auszahlung, 1_eur)));
}

TEST_P(BookingTest, TwoWorkstationsCannotSpendTheSameMoney)
{
    // Both drafts start while 1,500 are left. The limit must be checked against the stored total
    // when saving, not against what the draft saw: after 700 are saved elsewhere, 800 remain for
    // mine.
    const auto other = connect();
    Booking mine = *startBooking(*store, fund);
    Booking theirs = *startBooking(*other, fund);
    // A second 700 would still fit into the remaining 800, so the limit cannot stop the repeated
    // save. It has to be recognised as a conflict.
    mine.betrag = theirs.betrag = 700_eur;
    theirs.sbId = 1;
    EXPECT_TRUE(saveBooking(*other, theirs));
    EXPECT_TRUE(saveBooking(*other, theirs).isConflict());

    mine.betrag = 800.01_eur;
    EXPECT_EQ(saveBooking(*store, mine).message(),
              "Der Buchungsbetrag ist höher als der verfügbare Betrag von 800,00!");
    mine.betrag = 800_eur;
    EXPECT_TRUE(saveBooking(*store, mine));
    EXPECT_EQ(row(fiplapos, fund)[fiplapos.gebucht], 2'000_eur);

    // With nothing left, the next starts as a repayment of everything, which is not stored yet.
    const Booking next = *startBooking(*store, fund);
    EXPECT_EQ(next.betrag, 2'000_eur);
    // startBooking already stores a row, which saving fills in. So 800 stands before 700, although
    // it was saved later, and the unsaved repayment shows as 5:0.
    EXPECT_EQ(bookings(bpba), "3:500 3:800 3:700 5:0");
}

TEST_P(BookingTest, ARepaymentWritesOneGroupWithATransferOnlyToAnotherAccountOrYear)
{
    // Source and target are the same account and year, so the account log gains only the
    // correction 4:10 beside the approval.
    repay(10_eur, sample.baufonds, 2026);
    EXPECT_EQ(bookings(bpktoprofil), "2:-2000 4:10");

    const int id = repay(20_eur, sample.denkmal, 2027);
    const QString text = "Projekt: Dachsanierung - BA: Turm";
    const auto& log = bpktoprofil;
    // First the correction, whose counter account is the position, then the transfer as seen from
    // the source and from the target. Each transfer row names the account and year of the other
    // side, in its fields and in its title.
    EXPECT_EQ(store->list(from(log).where(log.buid == id).orderBy({log.lfdnr}), log.kp_id,
                          log.hhj_id, log.gkto_id, log.thhj_id, log.ba_id, log.fp_id, log.titel),
              (std::vector<std::tuple<int, int, int, int, int, int, QString>>{
                  {sample.baufonds, 2026, fund, 2026, sample.sectionId, plan, text},
                  {sample.baufonds, 2026, sample.denkmal, 2027, sample.sectionId, plan,
                   "2027-Landeskirche - Denkmalfonds-" + text},
                  {sample.denkmal, 2027, sample.baufonds, 2026, sample.sectionId, plan,
                   "2026-Landeskirche - Baufonds-" + text}}));
    EXPECT_EQ(store->list(from(bpba).where(bpba.buid == id).orderBy({bpba.lfdnr}), bpba.gkto_id,
                          bpba.tkto_id, bpba.thhj_id),
              (std::vector<std::tuple<int, int, int>>{{sample.sectionId, sample.denkmal, 2027},
                                                      {sample.baufonds, sample.baufonds, 2026}}));
    EXPECT_TRUE(store->any(bgprojbtlg, bgprojbtlg.bu_id == id));

    // All five rows carry the repayment's date and clerk, so that the twins can find each other.
    Booking late = sample.booking(fund, Rueckzahlung, 5_eur);
    late.datum = Clock::today().addDays(-40);
    late.sbId = 7;
    late.targetKpId = sample.denkmal;
    const int lateId = sample.book(late);
    const auto datesAndClerks = [&](const auto& log) {
        return store->list(from(log).where(log.buid == lateId), log.datum, log.sb_id);
    };
    const std::vector<std::tuple<QDate, int>> expected(2, {late.datum, 7});
    EXPECT_EQ(datesAndClerks(bpba), expected);
    EXPECT_EQ(datesAndClerks(bpktoprofil), (std::vector(3, expected.front())));

    // Money that was never paid from an account cannot be passed on to one.
    const int ownPlan = sample.addPlan(Planstatus::Genehmigt, {{sample.eigenmittel, 30_eur}});
    // The parish's own money counts as paid with the approval, so all 30 can be repaid without a
    // payout before.
    Booking own =
        sample.booking(sample.position(ownPlan, sample.eigenmittel), Rueckzahlung, 30_eur);
    own.targetKpId = sample.denkmal;
    // The booking is made while the condition is built, before the count runs. One row is the
    // correction alone; with a transfer there would be three.
    EXPECT_EQ(store->count(log, log.buid == sample.book(own)), 1);
}

TEST_P(BookingTest, EqualCorrectionsEachTakeTheirOwnTwin)
{
    std::vector<int> ids;
    for (int i = 0; i < 3; ++i)
        ids.push_back(sample.book(fund, Korrektur, 50_eur));
    EXPECT_FALSE(deleteBuchung(*store, bpba, ids[1]));

    // Cancelling ids[1] again must succeed without effect. If it took the twin of ids[0] instead,
    // no live correction would be left in the account log after ids[2].
    for (const int id : {ids[1], ids[1], ids[2]})
        ASSERT_TRUE(stornoBuchung(*store, bpba, id));
    EXPECT_EQ(bookings(bpktoprofil), "2:-2000 4:50 x4:50 x4:50");
    EXPECT_EQ(row(bgprojekte, sample.projectId)[bgprojekte.korrigiert], 50_eur);

    // Deleting takes the twin along, so each log keeps one live and one cancelled correction. A
    // further cancellation is a conflict now, because the row is gone.
    ASSERT_TRUE(deleteBuchung(*store, bpba, ids[1]));
    EXPECT_EQ(bookings(bpba), "3:500 4:50 x4:50");
    EXPECT_EQ(bookings(bpktoprofil), "2:-2000 4:50 x4:50");
    EXPECT_TRUE(stornoBuchung(*store, bpba, ids[1]).isConflict());
}

TEST_P(BookingTest, TheAccountSideLeavesAllBookingsOfAPlanToTheProject)
{
    // Another year on the same account is enough for a transfer. The account log therefore holds
    // the correction at index 0 and the transfer rows at 1 and 2.
    const int group = repay(20_eur, sample.baufonds, 2027);
    const int budget =
        store->insert(bpktoprofil, {{bpktoprofil.art_id, Budget}, {bpktoprofil.betrag, 7_eur}});
    const std::vector<Row> rows = store->rows(bpktoprofil, bpktoprofil.buid == group);
    const int twin = rows[0].key();
    const int transfer = rows[2].key();
    for (const int id : {twin, transfer})
        EXPECT_EQ(stornoBuchung(*store, bpktoprofil, id).message(),
                  "Stornierung der Buchung nur im Projekt möglich!");

    // One call on the repayment cancels its two rows here and its three in the account log. The
    // section returns from 480 to 500, and the budget booking stays live.
    ASSERT_TRUE(stornoBuchung(*store, bpba, group));
    EXPECT_EQ(bookings(bpba), "3:500 x5:20 x4:20");
    EXPECT_EQ(bookings(bpktoprofil), "2:-2000 x4:20 x8:-20 x8:20 1:7");
    EXPECT_EQ(row(bgabschnitte, sample.sectionId)[bgabschnitte.gebucht], 500_eur);
    for (const int id : {twin, transfer})
        EXPECT_EQ(deleteBuchung(*store, bpktoprofil, id).message(),
                  "Das Löschen der Buchung ist nur im Projekt möglich!");

    ASSERT_TRUE(deleteBuchung(*store, bpba, group));
    ASSERT_TRUE(stornoBuchung(*store, bpktoprofil, budget));
    EXPECT_EQ(bookings(bpba), "3:500");
    EXPECT_EQ(bookings(bpktoprofil), "2:-2000 x1:7");
}

TEST_P(BookingTest, PlansBookingsAndCounterAccountsHaveTheirTexts)
{
    repay(20_eur, sample.denkmal, 2027);
    // Neither of these rows has a target account. The repayment falls back on the account of its
    // position and on its own year, 2025, while the old kind reads "unbekannt".
    store->insert(bpba, {{bpba.art_id, Rueckzahlung},
                         {bpba.ba_id, sample.sectionId},
                         {bpba.kto_id, fund},
                         {bpba.hhj_id, 2025}});
    store->insert(bpba, {{bpba.art_id, AlteRueckzahlung}, {bpba.ba_id, sample.sectionId}});
    sample.select(selection);
    QStringList accounts;
    for (const Row& booking : store->rows(bpabschnitt, selection))
        accounts << booking[bpabschnitt.bua] + ": " + getGKto(*store, booking);
    EXPECT_EQ(accounts,
              QStringList({"Auszahlung: Projekt: Dachsanierung - BA: Turm",
                           "Rückzahlung: 2027-Landeskirche - Denkmalfonds",
                           "Korrektur: Projekt: Dachsanierung - BA: Turm",
                           "Rückzahlung: 2025-Landeskirche - Baufonds", "RZ_BA: unbekannt"}));

    // Without titles the texts fall back on other descriptions, here Sanierung and Dach. Once the
    // project's title is Dach too, both parts read the same and getBuchText writes the word once.
    store->update(bgprojekte, sample.projectId, {{bgprojekte.titel, ""}});
    store->update(bgabschnitte, sample.sectionId, {{bgabschnitte.titel, ""}});
    EXPECT_EQ(planBookingTitle(*store, sample.sectionId), "Projekt: Sanierung BA: Dach");
    store->update(bgprojekte, sample.projectId, {{bgprojekte.titel, "Dach"}});
    EXPECT_EQ(getBuchText(*store, sample.sectionId), "Projekt/BA: Dach");

    // The second row of this account is a budget booking without a project. It must still appear
    // in the view, with a null project.
    selection.nKpId = sample.denkmal;
    store->insert(bpktoprofil, {{bpktoprofil.art_id, Budget}, {bpktoprofil.kp_id, sample.denkmal}});
    const std::vector<Row> log = store->rows(bpktoprofilv, selection);
    EXPECT_EQ(log.at(0)[bpktoprofilv.objart], "Kirche");
    EXPECT_TRUE(log.at(1).isNull(bpktoprofilv.projekt));
    EXPECT_EQ(getGKto(*store, log.at(1)), "Landeskirche");
    EXPECT_EQ(getObjektDats(*store, sample.objnr).parishId, sample.parishId);

    App app;
    EXPECT_EQ(getFiCaption(app, 0, Planstatus::Planung, true), "Hauptfinanzierung - reserviert");
    EXPECT_EQ(getFiCaption(app, 1, Planstatus::Abgerechnet, false),
              "Nachfinanzierung Nr. 1 - abgerechnet");
    EXPECT_EQ(getFiCaption(app, 2, Planstatus(7), false), "Nachfinanzierung Nr. 2 - 7");
}

TEST_P(BookingTest, TheLookupsThatNoScreenCallsStillAnswer)
{
    // The approval date comes from the first plan by phase that has one, else it is today.
    store->update(fiplakopf, plan, {{fiplakopf.genehmigungVom, QDate()}});
    EXPECT_EQ(getFpGenDatum(*store, sample.sectionId), Clock::today());
    // Phase 2 is inserted first, so phase 1 cannot win by the order of insertion.
    for (const auto& [phase, date] : {std::pair{2, QDate(2025, 5, 5)}, {1, QDate(2024, 4, 4)}}) {
        store->insert(fiplakopf, {{fiplakopf.ba_id, sample.sectionId},
                                  {fiplakopf.fiphase, phase},
                                  {fiplakopf.genehmigungVom, date}});
    }
    EXPECT_EQ(getFpGenDatum(*store, sample.sectionId), QDate(2024, 4, 4));

    std::map<int, QString> expected;
    for (const auto& [kind, text] : {std::pair{Budget, "Landeskirche"},
                                     {Korrektur, "Korrektur"},
                                     {Rueckzahlung, "Landeskirche: Baufonds"},
                                     {Umbuchung, "unbekannt"},
                                     {Reservierung, "unbekannt"}}) {
        expected[store->insert(bpktoprofil, {{bpktoprofil.art_id, kind},
                                             {bpktoprofil.kp_id, sample.baufonds},
                                             {bpktoprofil.titel, " Korrektur "}})] = text;
    }
    selection.nKpId = sample.baufonds;
    const std::vector<Row> log = store->rows(bpktoprofilv, selection);
    // The extra row is the approval of the fixture's plan on the same account; the payout of 500
    // is not in this log.
    ASSERT_EQ(log.size(), expected.size() + 1);
    for (const Row& booking : log) {
        if (expected.contains(booking.key()))
            EXPECT_EQ(holGKto(booking), expected[booking.key()]);
        else
            EXPECT_EQ(holGKto(booking), "Projekt: Dachsanierung BA: Turm");
    }
}

} // namespace
} // namespace fondara

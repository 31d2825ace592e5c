/*
 * Exercises the saving of transfers, budgets and old-project bookings, on their own and when a
 * statement fails. A booking starts as a stored row without an amount; the entries are then made
 * in memory, and the save function under test checks and writes them. Hence many assertions leave
 * out bookings whose amount is zero: those were begun but not saved. Bookings made with book() or
 * fund() are plain inserts that bypass these checks and leave the stored totals alone.
 */
#include "accounts/logic/account_bookings.h"

#include "accounts/logic/account_limits.h"
#include "accounts/logic/accounts_test.h"
#include "accounts/logic/profiles.h"
#include "shell/tables/users.h"
#include "store/statistics.h"
#include "support/back_door.h"

namespace fondara {
namespace {

using namespace db;
using enum Buchungsart;

const Bpktoprofil& booking = bpktoprofil;
const QString exceeded = "Der Betrag überschreitet den verfügbaren Betrag!";

class AccountBookingsTest : public AccountsTest
{
protected:
    /// A new booking as its form holds it once the clerk has made the entries.
    Row entered(const Table& table, const Assignments& start, const Assignments& entries)
    {
        // The start row is really inserted, but the entries below change just this copy. Until it
        // is saved, the store holds the booking as it was begun.
        Row row = *store->find(table, store->insert(table, start));
        row.setValue(*table.findField("sb_id"), 7);
        row.set(entries);
        return row;
    }

    Row transfer(Money amount, int target, int targetYear)
    {
        // Dereferences the result of newTransfer(), so the account needs a balance before this is
        // called: with a balance of 0 there is a message instead of a row.
        return entered(booking, *newTransfer(*store, 2026, kirchen),
                       {{booking.betrag, amount},
                        {booking.gkto_id, target},
                        {booking.thhj_id, targetYear},
                        {booking.datum, QDate(2026, 3, 1)}});
    }

    Row budget(int profile, Money amount)
    {
        return entered(booking, newProfileBudget(*store, 2026, profile),
                       {{booking.betrag, amount}});
    }
};
ON_BOTH_ENGINES(AccountBookingsTest);

TEST_P(AccountBookingsTest, ATransferIsAPairAndChangesNoStoredTotal)
{
    book(kirchen, Budget, 1000_eur);
    store->update(hhj, 2026, {{hhj.abgeschl, true}}); // a closed year blocks no booking
    const Row main = transfer(300_eur, orgeln, 2027);
    ASSERT_TRUE(saveTransfer(*store, systemLevelId, main));
    // Saving the same row a second time is a conflict, so the pair is not booked twice.
    EXPECT_TRUE(saveTransfer(*store, systemLevelId, main).isConflict());

    const auto pair =
        store->list(from(booking).where(booking.buid == main.key()).orderBy({booking.lfdnr}),
                    booking.kp_id, booking.hhj_id, booking.gkto_id, booking.thhj_id, booking.betrag,
                    booking.titel, booking.datum, booking.sb_id);
    // The entered amount of 300 leaves the main booking as -300 and arrives in the counter-booking
    // as 300, with account and year swapped. Each title names the opposite account; the spacing
    // around the second dash differs between the two. The counter-booking does not take over the
    // entered date of 1 March.
    EXPECT_EQ(pair, (decltype(pair){{kirchen, 2026, orgeln, 2027, -300_eur, "2027-Bau - Orgeln",
                                     QDate(2026, 3, 1), 7},
                                    {orgeln, 2027, kirchen, 2026, 300_eur, "2026-Bau-Kirchen",
                                     QDate(2026, 6, 15), 7}}));
    EXPECT_EQ(profileYear(kirchen)[hhj_fma.gebucht], 0_eur);
}

TEST_P(AccountBookingsTest, TheSameMoneyCannotBeTransferredTwice)
{
    EXPECT_EQ(newTransfer(*store, 2026, kirchen).message(),
              "Der Kontensaldo ist 0, daher ist ein Kontentransfer nicht möglich!");
    book(kirchen, Budget, 1000_eur);
    book(kirchen, Reservierung, -100_eur);
    lock(kirchen, 200_eur);
    // 1000 of budget less 100 reserved and 200 locked.
    EXPECT_EQ(transferableAmount(*store, 2026, kirchen), 700_eur);

    // Both rows are prepared while 700 is still available, so the refusal of the second one must
    // come from a check made at saving. The first goes to the same account in another year, which
    // is allowed.
    const Row here = transfer(700_eur, kirchen, 2027);
    const Row elsewhere = transfer(0.01_eur, orgeln, 2026);
    EXPECT_TRUE(saveTransfer(*store, systemLevelId, here));
    EXPECT_EQ(saveTransfer(*store, systemLevelId, elsewhere).message(), exceeded);
    // Still passes, although a transfer of one more cent has just been refused.
    EXPECT_TRUE(checkTransferPossible(*store, 2026, kirchen));
}

TEST_P(AccountBookingsTest, AnIncompleteOrBrokenTransferWritesNothing)
{
    book(kirchen, Budget, 1000_eur);
    // Every case spoils one thing in an otherwise complete transfer: no year, no opposite account,
    // no amount, or the same account in the same year.
    for (const auto& [amount, target, targetYear, reason] :
         {std::tuple{1_eur, orgeln, 0, "kein Haushaltsjahr angegeben wurde!"},
          {1_eur, 0, 2026, "kein Gegenkonto gewählt wurde!"},
          {0_eur, orgeln, 2026, "kein Betrag angegeben wurde!"},
          {1_eur, kirchen, 2026, "HHj und Gegenkonto gleich sind!"}}) {
        EXPECT_EQ(
            saveTransfer(*store, systemLevelId, transfer(amount, target, targetYear)).message(),
            QString("Speichern ist nicht möglich, da ") + reason);
    }

    // Made before the hook is set, because starting a transfer is itself an INSERT. The one that
    // fails afterwards is the counter-booking, when the main booking may already have been
    // written.
    const Row main = transfer(1_eur, orgeln, 2026);
    statistics().beforeStatement = [](const QString& sql) {
        if (sql.startsWith("INSERT"))
            throw std::runtime_error("the counter-booking fails");
    };
    EXPECT_ANY_THROW((void)saveTransfer(*store, systemLevelId, main));
    // The hook sits in shared statistics and would go on breaking later inserts if it stayed.
    statistics().beforeStatement = {};
    // The rows begun above still exist with amount zero, so the condition looks for an amount that
    // was written and not rolled back.
    EXPECT_FALSE(store->any(booking, booking.art_id == Umbuchung && booking.betrag != Money()));
}

TEST_P(AccountBookingsTest, AProfileBudgetIsLimitedByWhatTheGroupHasLeft)
{
    fund(bau, 1000_eur);
    book(spenden, Budget, 5_eur);
    const Row first = budget(kirchen, 600_eur);
    // For a profile budget this field holds the key of the group's year row, whereas a transfer
    // puts a profile's id into it.
    EXPECT_EQ(first[booking.gkto_id], groupYear(bau).key());
    EXPECT_EQ(first[booking.titel], "Bau");
    ASSERT_TRUE(saveProfileBudget(*store, first));
    // 1000 less 600 leaves 400, so 400.01 is one cent too much. The 5 booked on "Spenden" belong
    // to another group and do not count.
    EXPECT_EQ(saveProfileBudget(*store, budget(orgeln, 400.01_eur)).message(), exceeded);
    EXPECT_TRUE(saveProfileBudget(*store, budget(kirchen, -100_eur)));
    // 1000 - 600 + 100: the negative budget gives money back to the group.
    EXPECT_EQ(undistributedBudget(*store, 2026, bau), 500_eur);
    // Saving a profile budget does not touch the group's stored sum.
    EXPECT_EQ(groupYear(bau)[hhj_fmag.budgets], 0_eur);

    for (const auto& [lack, message] : std::vector<std::pair<Assignment, QString>>{
             {{booking.betrag, Money()}, "Bitte Betrag angeben!"},
             {{booking.datum, QDate()}, "Bitte Datum angeben!"},
             {{booking.sb_id, 0}, "Bitte Sachbearbeiter angeben!"}}) {
        // A fresh, complete row for each case, so that exactly one entry is lacking and both
        // functions must point to that one.
        Row row = budget(orgeln, 1_eur);
        row.set({lack});
        EXPECT_EQ(saveProfileBudget(*store, row).message(), message);
        EXPECT_EQ(missingBudgetEntry(row), lack.field);
    }
}

TEST_P(AccountBookingsTest, AGroupBudgetMovesTheStoredBudgetsOnce)
{
    // Reads both rows anew at each call, so the comparisons see what is stored at that moment.
    const auto budgets = [&] { return std::pair(groupYear(bau)[hhj_fmag.etat], year()[hhj.etat]); };
    const Row row = entered(bpbgfmag, newGroupBudget(2026, bau), {{bpbgfmag.betrag, 10'000_eur}});
    ASSERT_TRUE(saveGroupBudget(*store, row));
    EXPECT_TRUE(saveGroupBudget(*store, row).isConflict());
    EXPECT_EQ(budgets(), std::pair(10'000_eur, 10'000_eur));

    deleteGroupBudget(*store, row.key());
    // Deleting again must not subtract again, or the totals would end at -10,000.
    deleteGroupBudget(*store, row.key());
    EXPECT_EQ(budgets(), std::pair(0_eur, 0_eur));
    EXPECT_EQ(store->count(bpbgfmag), 0);
}

TEST_P(AccountBookingsTest, MoneyFromAnOldProjectRaisesAllThreeLevels)
{
    book(orgeln, Budget, 80_eur);
    Row row = entered(booking, newOldProjectBooking(2025, kirchen),
                      {{booking.gkto_id, orgeln},
                       {booking.hhj_id, 2026},
                       {booking.info, ' ' + QString(80, 'x')}});
    // No amount has been entered yet, so the first attempt is refused; the same row can be
    // completed and saved afterwards.
    EXPECT_FALSE(saveOldProjectBooking(*store, systemLevelId, row));
    row.set(booking.betrag, 500_eur);
    ASSERT_TRUE(saveOldProjectBooking(*store, systemLevelId, row));

    // The title comes from the info text: the leading blank is gone and 74 of the 80 letters are
    // kept.
    EXPECT_EQ((*store->find(booking, row.key()))[booking.titel], QString(74, 'x'));
    // The booking was begun for "Kirchen" but moves to the account chosen as the opposite one.
    EXPECT_EQ((*store->find(booking, row.key()))[booking.kp_id], orgeln);
    // The 80 had merely been inserted as a booking. That they show up here means that the
    // profile's year is summed anew from its bookings, not just raised by 500.
    EXPECT_EQ(amounts(profileYear(orgeln)), std::vector({80_eur, 0_eur, 0_eur, 500_eur, 0_eur}));
    EXPECT_EQ(groupYear(bau)[hhj_fmag.gebucht], 500_eur);
    EXPECT_EQ(year()[hhj.gebucht], 500_eur);
}

TEST_P(AccountBookingsTest, TransfersAndOldProjectsNeedTheRightsOfTheirMenuEntries)
{
    book(kirchen, Budget, 1000_eur);
    const int clerks = store->insert(level, {{level.titel, "Formulare"}});
    const auto grant = [&](Right right) {
        store->insert(user_level, {{user_level.level_id, clerks}, {user_level.rechte_id, right}});
    };
    grant(Right::AccountBookingForms);
    const Row outgoing = transfer(300_eur, orgeln, 2027);
    const Row fromOldProject =
        entered(booking, newOldProjectBooking(2026, kirchen), {{booking.betrag, 50_eur}});
    // Leaves out the two bookings begun above, whose stored amounts are still zero.
    const auto stored = [&] { return store->count(booking, booking.betrag != Money()); };

    EXPECT_EQ(saveTransfer(*store, clerks, outgoing).message(),
              "Ihr Zugangslevel erlaubt keine Buchung zwischen auszahlbaren Finanzierungskonten!");
    EXPECT_EQ(saveOldProjectBooking(*store, clerks, fromOldProject).message(),
              "Ihr Zugangslevel erlaubt keine Buchung aus Altprojekten!");
    // This is the opening budget of 1000; neither refused save wrote an amount.
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(groupYear(bau)[hhj_fmag.gebucht], 0_eur);

    grant(Right::TransferBooking);
    EXPECT_TRUE(saveTransfer(*store, clerks, outgoing));
    EXPECT_FALSE(saveOldProjectBooking(*store, clerks, fromOldProject));
    grant(Right::OldProjectBooking);
    EXPECT_TRUE(saveOldProjectBooking(*store, clerks, fromOldProject));
    // The opening budget, the two halves of the transfer and the old-project booking.
    EXPECT_EQ(stored(), 4);
}

TEST_P(AccountBookingsTest, AFailureAtAnyStatementLeavesTheOldState)
{
    fund(bau, 1000_eur);
    book(kirchen, Budget, 800_eur);
    const Row outgoing = transfer(300_eur, orgeln, 2027);
    const Row fromOldProject =
        entered(booking, newOldProjectBooking(2026, kirchen), {{booking.betrag, 50_eur}});
    const Row profileBudget = budget(orgeln, 100_eur);
    const Row groupBudget =
        entered(bpbgfmag, newGroupBudget(2026, bau),
                {{bpbgfmag.betrag, 400_eur}, {bpbgfmag.datum, QDate(2026, 3, 1)}});
    // The rows are prepared beforehand, so that a command consists of the saving alone. The order
    // matters: the last command deletes the group budget that the one before it saved.
    const std::function<void()> commands[]{
        [&] { ASSERT_TRUE(saveTransfer(*store, systemLevelId, outgoing)); },
        [&] { ASSERT_TRUE(saveOldProjectBooking(*store, systemLevelId, fromOldProject)); },
        [&] { ASSERT_TRUE(saveProfileBudget(*store, profileBudget)); },
        [&] { ASSERT_TRUE(saveGroupBudget(*store, groupBudget)); },
        [&] { deleteGroupBudget(*store, groupBudget.key()); },
    };

    // The state to compare: both booking logs and the totals of the three levels, since a command
    // may write to several of them.
    const auto everything = [&] {
        std::vector<Row> all;
        for (const Table* table : std::initializer_list<const Table*>{&bpktoprofil, &bpbgfmag,
                                                                      &hhj_fma, &hhj_fmag, &hhj})
            std::ranges::copy(store->rows(*table), std::back_inserter(all));
        return all;
    };
    for (const auto& command : commands)
        ASSERT_NO_FATAL_FAILURE(failEachStatementInTurn(command, everything));
    EXPECT_EQ(store->count(booking, booking.buid == outgoing.key()), 2);
    // The old-project booking counts with 50 once, and the transfer of 300 changes no total.
    EXPECT_EQ(amounts(profileYear(kirchen)), std::vector({800_eur, 0_eur, 0_eur, 50_eur, 0_eur}));
    EXPECT_EQ(groupYear(bau)[hhj_fmag.gebucht], 50_eur);
    // The 400 were added by the saving and taken back by the deletion. The 1000 from fund() never
    // entered the stored totals.
    EXPECT_EQ(std::pair(groupYear(bau)[hhj_fmag.etat], year()[hhj.etat]), std::pair(0_eur, 0_eur));
    // 1000 less the budgets of 800 and 100.
    EXPECT_EQ(undistributedBudget(*store, 2026, bau), 100_eur);
}

TEST_P(AccountBookingsTest, ABookingThatWasNeverSavedHoldsNothingUp)
{
    // Two bookings are begun in different groups and left at that; a third, of one cent, counts as
    // saved because it has an amount.
    const int begun = store->insert(booking, newOldProjectBooking(2026, orgeln));
    store->insert(booking, newProfileBudget(*store, 2026, spenden));
    const int saved = book(kirchen, Budget, 0.01_eur);
    EXPECT_EQ(loeschFreigabeGk(*store, bau).message(),
              "GK kann nicht gelöscht werden, da Buchungen zu KP's vorhanden sind!");

    // "Orgeln" and "Dritte" can go, since they have nothing but begun bookings, and these are
    // deleted along with them.
    ASSERT_TRUE(deleteKp(*store, orgeln));
    ASSERT_TRUE(deleteGk(*store, dritte));
    EXPECT_FALSE(store->find(booking, begun));
    EXPECT_EQ(store->values(from(booking), booking.lfdnr), std::vector{saved});
}

TEST(AccountLimitsTest, AnAmountIsMadePositiveAndCutToWhatIsAvailable)
{
    const QString positive = "Der Betrag muss immer positiv sein!";
    // Columns: the amount typed, what is available, the amount then shown, and the messages in
    // order. A negative limit counts as nothing available, so 500 against -100 becomes 0.
    for (const auto& [typed, available, shown, messages] :
         {std::tuple{500_eur, 500_eur, 500_eur, QStringList()},
          {-500_eur, 600_eur, 500_eur, {positive}},
          {-500_eur, 100_eur, 100_eur, {positive, exceeded}},
          {500_eur, -100_eur, 0_eur, {exceeded}}}) {
        // The sign is mended first. As typed, -500 lies below a limit of 100; only as 500 does it
        // exceed it, which gives both messages.
        const MendedAmount mended = cutToAvailable(madePositive(typed), available);
        EXPECT_EQ(mended.amount, shown);
        EXPECT_EQ(mended.messages, messages);
    }
}

} // namespace
} // namespace fondara

/*
 * Tests routing slips, which pass from clerk to clerk: a head row in dm_kopf with its positions in
 * dm_verteiler. The head also lists its recipients as tokens such as <12><7>, which the inbox
 * searches, so many tests check that this list and the positions agree after a change. Slips are
 * created from the usual list of a theme, then sent, acknowledged, passed on, changed and deleted.
 * The clock is set by the fixture, so the stored times can be compared exactly.
 */
#include "archive/logic/routing_slips.h"
#include "base/clock.h"
#include "shell/tables/texts.h"
#include "support/data_test.h"

namespace fondara {
namespace {

using namespace db;
using namespace routing;

constexpr int sender = 5;
const QDateTime morning(QDate(2026, 6, 15), QTime(9, 0));

class RoutingSlipsTest : public DataTest
{
protected:
    RoutingSlipsTest()
    {
        selection.nSbId = sender;
        Clock::set(morning);
    }
    // The clock is shared by the whole program, so the fixed time has to be taken back for the
    // tests that follow.
    ~RoutingSlipsTest() override { Clock::set(std::nullopt); }

    // The usual list is written to the theme first, because createHead builds the positions from
    // it. Without an argument it is emptied, which gives a head without positions.
    int head(const QString& standard = {})
    {
        store->update(appthemen, appthemen.thema_o == "KFV", {{appthemen.dmstandard, standard}});
        return createHead(*store, {.theme = DistributionTheme::FinalCostStatement, .alias = "kfv"});
    }
    // Inserts the row directly, past the logic, so the head's token list does not learn of this
    // recipient.
    int position(int slip, int number, int clerk, bool stop = false)
    {
        return store->insert(dm_verteiler, {{dm_verteiler.dm_id, slip},
                                            {dm_verteiler.vertpos, number},
                                            {dm_verteiler.empf_id, clerk},
                                            {dm_verteiler.stop, stop}});
    }
    QString tokens(int slip) { return store->find(dm_kopf, slip).value()[dm_kopf.empflist]; }
    Row at(int key) { return store->find(dm_verteiler, key).value(); }
    /// Recipient and number in the order of circulation.
    std::vector<std::pair<int, int>> circulation(int slip)
    {
        std::vector<std::pair<int, int>> list;
        // Positions with the same number follow each other in the order of their keys, which is
        // what puts an inserted one behind its neighbour.
        for (const Row& row : store->rows(from(dm_verteiler)
                                              .where(dm_verteiler.dm_id == slip)
                                              .orderBy({dm_verteiler.vertpos, dm_verteiler.lfdnr})))
            list.emplace_back(row[dm_verteiler.empf_id], row[dm_verteiler.vertpos]);
        return list;
    }
};
ON_BOTH_ENGINES(RoutingSlipsTest);

TEST_P(RoutingSlipsTest, ANewHeadTakesTheUsualRecipientsOfItsAlias)
{
    // An item holds recipient and task: <12/3> is clerk 12 with task 3. The positions are numbered
    // from 1 in the order of the list, and the tokens keep the recipients alone.
    const int slip = head("<12/3><7/0>");
    const Row row = store->find(dm_kopf, slip).value();
    EXPECT_EQ(row[dm_kopf.abs_id], sender);
    EXPECT_EQ(QDateTime(row[dm_kopf.erstellt]), morning);
    EXPECT_TRUE(QDateTime(row[dm_kopf.ausgang]).isNull());
    EXPECT_EQ(circulation(slip), (std::vector<std::pair<int, int>>{{12, 1}, {7, 2}}));
    EXPECT_EQ(
        store->first(dm_verteiler, dm_verteiler.empf_id == 12).value()[dm_verteiler.aufgabe_id], 3);
    EXPECT_EQ(tokens(slip), "<12><7>");

    // A list without "/" or ">" gives no position.
    for (const QString broken : {"<12>", "<12/3", ""})
        EXPECT_TRUE(circulation(head(broken)).empty()) << broken.toStdString();
}

TEST_P(RoutingSlipsTest, TheInboxMatchesTheWholeTokenOfSentSlips)
{
    const int sent = head(), other = head(), unsent = head();
    // Clerk 2 is in the first list, while the second holds just 12, which contains the digit 2 but
    // not the token <2>. The third names clerk 2 but has not been sent, so it is missing from the
    // inbox, though the sender's outbox counts it.
    store->update(dm_kopf, sent, {{dm_kopf.empflist, "<12><2>"}, {dm_kopf.ausgang, morning}});
    store->update(dm_kopf, other, {{dm_kopf.empflist, "<12>"}, {dm_kopf.ausgang, morning}});
    store->update(dm_kopf, unsent, {{dm_kopf.empflist, "<2>"}});
    EXPECT_EQ(store->values(from(dm_kopf).where(inboxOf(2)), dm_kopf.lfdnr),
              std::vector<int>{sent});
    EXPECT_EQ(store->count(dm_kopf, inboxOf(12)), 2);
    EXPECT_EQ(store->count(dm_kopf, outboxOf(sender)), 3);
    // Removing takes out each occurrence of the token; adding one that is there already changes
    // nothing.
    EXPECT_EQ(withoutToken("<2><12><2>", 2), "<12>");
    EXPECT_EQ(withToken("<12>", 2), "<12><2>");
    EXPECT_EQ(withToken("<12><2>", 2), "<12><2>");
}

TEST_P(RoutingSlipsTest, SendingReachesThePositionsUpToTheFirstStop)
{
    const int slip = head();
    // A slip without positions cannot be sent, and the failed attempt must not leave a sending
    // time.
    EXPECT_FALSE(send(*store, slip));
    EXPECT_TRUE(QDateTime(store->find(dm_kopf, slip).value()[dm_kopf.ausgang]).isNull());

    // The stop is on position 2. That position still receives the slip; 3 and 4 behind it have to
    // wait.
    const std::vector<int> positions{position(slip, 1, 11), position(slip, 2, 12, true),
                                     position(slip, 3, 13), position(slip, 4, 14)};
    ASSERT_TRUE(send(*store, slip));
    const Row sent = store->find(dm_kopf, slip).value();
    EXPECT_EQ(QDateTime(sent[dm_kopf.ausgang]), morning);
    EXPECT_EQ(sent[dm_kopf.status], DistributionStatus::Sent);
    std::vector<bool> received;
    for (const int key : positions)
        received.push_back(!QDateTime(at(key)[dm_verteiler.eingang]).isNull());
    EXPECT_EQ(received, (std::vector<bool>{true, true, false, false}));
}

TEST_P(RoutingSlipsTest, AcknowledgingPassesOnUnlessThePositionStops)
{
    const int slip = head();
    const int plain = position(slip, 1, 11), stopping = position(slip, 2, 12, true);
    const int early = position(slip, 3, 13);
    ASSERT_TRUE(send(*store, slip));
    const QDateTime later = morning.addSecs(3600);
    // An hour later, so that the times of acknowledging can be told from the time of sending.
    Clock::set(later);

    EXPECT_FALSE(acknowledge(*store, plain, 12)); // not his
    EXPECT_FALSE(passOn(*store, plain));          // not acknowledged
    // Without a stop, acknowledging fills both the time of acceptance and that of passing on, so a
    // repeated call has nothing left to do.
    EXPECT_TRUE(acknowledge(*store, plain, 11));
    EXPECT_EQ(QDateTime(at(plain)[dm_verteiler.angenommen]), later);
    EXPECT_EQ(QDateTime(at(plain)[dm_verteiler.ausgang]), later);
    EXPECT_FALSE(acknowledge(*store, plain, 11)); // nothing more to do

    // At a stop the acceptance is stored but the exit stays empty until passOn is called
    // separately. The clock moves on a minute to show that passOn writes its own time.
    EXPECT_TRUE(acknowledge(*store, stopping, 12));
    EXPECT_TRUE(QDateTime(at(stopping)[dm_verteiler.ausgang]).isNull());
    Clock::set(later.addSecs(60));
    EXPECT_TRUE(passOn(*store, stopping));
    EXPECT_EQ(QDateTime(at(stopping)[dm_verteiler.ausgang]), later.addSecs(60));

    // Behind the stop the slip has not arrived; a second click fills in its arrival.
    EXPECT_TRUE(acknowledge(*store, early, 13));
    EXPECT_TRUE(QDateTime(at(early)[dm_verteiler.eingang]).isNull());
    EXPECT_TRUE(acknowledge(*store, early, 13));
    EXPECT_EQ(QDateTime(at(early)[dm_verteiler.eingang]), later.addSecs(60));
}

TEST_P(RoutingSlipsTest, AClerkKeepsHisTokenUntilHisLastPositionGoes)
{
    // Clerk 12 holds two positions and at first has two tokens as well.
    const int slip = head("<12/0><7/0><12/1>");
    ASSERT_EQ(tokens(slip), "<12><7><12>");
    const std::vector<Row> rows = store->rows(dm_verteiler, dm_verteiler.empf_id == 12);
    ASSERT_EQ(rows.size(), 2);

    // One position of clerk 12 remains after this, so his token has to stay; it goes when the last
    // one is given to clerk 9.
    deletePosition(*store, rows[0].key());
    EXPECT_TRUE(holdsToken(tokens(slip), 12));
    changeRecipient(*store, rows[1].key(), 9);
    EXPECT_FALSE(holdsToken(tokens(slip), 12));
    EXPECT_TRUE(holdsToken(tokens(slip), 9));

    const int seven = store->first(dm_verteiler, dm_verteiler.empf_id == 7)->key();
    // At this point the list is <7><9>. Clerk 9 gets a second position, which adds no token; when
    // that one passes to clerk 4, <4> is appended and <9> stays for the first.
    const int again = insertPosition(*store, slip, seven, 9, sender);
    changeRecipient(*store, again, 4);
    EXPECT_EQ(tokens(slip), "<7><9><4>"); // 9 still holds the other position
    deletePosition(*store, seven);
    EXPECT_EQ(tokens(slip), "<9><4>");
}

TEST_P(RoutingSlipsTest, InsertingSortsBehindItsNumberAndNeedsAHead)
{
    const int slip = head("<11/0><12/0><13/0>");
    const int second = store->first(dm_verteiler, dm_verteiler.empf_id == 12)->key();
    ASSERT_TRUE(send(*store, slip));
    // The new position takes the number 2 of the one it is put behind, and 13 keeps its 3. Since
    // the slip is out already, the new position counts as received at once. Clerk 11 has a token,
    // so the list stays as it is.
    const int added = insertPosition(*store, slip, second, 11, 8);
    EXPECT_EQ(circulation(slip),
              (std::vector<std::pair<int, int>>{{11, 1}, {12, 2}, {11, 2}, {13, 3}}));
    const Row row = at(added);
    EXPECT_TRUE(row[dm_verteiler.zusatz]);
    EXPECT_EQ(row[dm_verteiler.abs_id], 8);
    EXPECT_EQ(QDateTime(row[dm_verteiler.eingang]), morning);
    EXPECT_EQ(tokens(slip), "<11><12><13>");

    // Without a head nothing is stored, so that no reminder comes up for good.
    const int before = store->count(dm_verteiler);
    EXPECT_EQ(insertPosition(*store, 0, 0, 11, 8), 0);
    EXPECT_EQ(store->count(dm_verteiler), before);
}

TEST_P(RoutingSlipsTest, TheClerkSelectionAndTheUsualListAreStored)
{
    const int slip = head("<11/2><12/0><11/3>");
    // Both positions of clerk 11 go because he is not chosen. Clerk 12 keeps his number 2, and the
    // new clerk 14 gets 0 and so comes first, which the tokens follow.
    saveSelection(*store, slip, {12, 14});
    EXPECT_EQ(circulation(slip), (std::vector<std::pair<int, int>>{{14, 0}, {12, 2}}));
    EXPECT_EQ(tokens(slip), "<14><12>");

    // Stores the slip's present recipients with their tasks as the usual list of the theme; the
    // alias matches in whatever case it is written.
    setAppVtl(*store, slip, "Kfv");
    EXPECT_EQ(store->first(appthemen, appthemen.thema_o == "KFV").value()[appthemen.dmstandard],
              "<14/0><12/0>");

    // Also once it is sent.
    ASSERT_TRUE(send(*store, slip));
    // Deleting the head takes its positions along.
    deleteHead(*store, slip);
    EXPECT_FALSE(store->any(dm_verteiler, dm_verteiler.dm_id == slip));
    EXPECT_FALSE(store->find(dm_kopf, slip));
}

TEST_P(RoutingSlipsTest, TwoWorkstationsKeepTheTokensInStepWithThePositions)
{
    const int slip = head("<11/0><12/0><11/0>");
    ASSERT_TRUE(send(*store, slip));
    // A second connection to the same database with its own selection, as another clerk's
    // workstation would have.
    const std::unique_ptr<Store> other = connect();
    Selection otherSelection{.nSbId = 12};
    other->follow(otherSelection);

    // Each workstation works on what it reads at that moment.
    const int added = insertPosition(*other, slip, 0, 13, 12);
    deletePosition(*store, store->first(dm_verteiler, dm_verteiler.empf_id == 11)->key());
    changeRecipient(*other, added, 14);
    // The same search finds the second position of clerk 11, because the first has been deleted;
    // with this one his token has to go.
    deletePosition(*store, store->first(dm_verteiler, dm_verteiler.empf_id == 11)->key());

    QStringList held;
    for (const Row& row : store->rows(dm_verteiler, dm_verteiler.dm_id == slip))
        held << token(row[dm_verteiler.empf_id]);
    // Splitting at the closing bracket removes it, so it is put back before comparing. Both lists
    // are sorted, since the order of tokens may differ from that of the rows, and a doubled token
    // would still show.
    QStringList listed = tokens(slip).split(u'>', Qt::SkipEmptyParts);
    for (QString& each : listed)
        each += u'>';
    held.sort();
    listed.sort();
    EXPECT_EQ(listed, held);
    EXPECT_EQ(held, (QStringList{"<12>", "<14>"}));
}

TEST(RoutingSlipTexts, StatementPlacesAndActionsAreRead)
{
    // Four numbers separated by semicolons are needed, and the third is the section. A missing
    // part, a zero or a text that is no number makes the whole string invalid.
    EXPECT_EQ(statementPlace("3;17;40;8")->sectionId, 40);
    for (const QString bad : {"3;17;40", "3;0;40;8", "", "x;17;40;8"})
        EXPECT_FALSE(statementPlace(bad)) << bad.toStdString();
    // Blanks around it, a leading thisform, the brackets and the case of letters make no
    // difference.
    for (const QString key : {"Run_KF", "THISFORM.Run_KF()", " thisform.run_kf "})
        EXPECT_TRUE(isRunKf(key)) << key.toStdString();
    EXPECT_FALSE(isRunKf(""));
    EXPECT_FALSE(isRunKf("DeleteVT"));
}

} // namespace
} // namespace fondara

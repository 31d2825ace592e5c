/*
 * Follows a statement through its life in the store: opening or resuming a draft, marking
 * sections, booking, following up and deleting. A section is tied to its statement by
 * bgabschnitte.kf_id, and the working positions in memory follow from the marked sections. A
 * booked statement is read from its frozen copies instead, so the tests change the store between
 * two steps to see which source is used.
 */
#include "base/clock.h"
#include "costs/logic/statement_test.h"
#include "financing/logic/project_parts.h"
#include "objects/tables/addresses.h"
#include "shell/tables/clerks.h"
#include "shell/tables/libraries.h"

namespace fondara {
namespace {

using namespace db;

using StatementRecordsTest = StatementTest;
ON_BOTH_ENGINES(StatementRecordsTest);

TEST_P(StatementRecordsTest, ANewStatementStartsASeriesWithTheClerkAndTheParishAddress)
{
    // The address reaches the statement through the link row in vk_adressen, which names the level
    // and the key of the parish.
    const int address =
        store->insert(adressen, {{adressen.anschrift, "Kirchengemeinde Marien\nKirchplatz 1"}});
    store->insert(vk_adressen, {{vk_adressen.adress_id, address},
                                {vk_adressen.vk_ebene, Strukturebene::Kirchengemeinde},
                                {vk_adressen.vk_id, sample.parishId}});
    store->update(sachbear, 1, {{sachbear.fit, true}, {sachbear.telefon, "0431 123"}});
    const int second = sample.addSection("Schiff", 5'000_eur);

    // Key 0 asks for the project's draft; as there is none yet, one is created.
    const StatementWork work = *openStatement(*store, sample.projectId, 0);
    const Row statement = row(kf, work.kfId);
    EXPECT_EQ(statement[kf.kfreihe], 1);
    EXPECT_FALSE(statement[kf.gueltig]);
    EXPECT_EQ(statement[kf.festgestelltAm], Clock::today());
    EXPECT_EQ(statement[kf.anschrift], "Kirchengemeinde Marien\nKirchplatz 1");
    EXPECT_EQ(statement[kf.sb_id], 1);
    EXPECT_EQ(statement[kf.durchwahl], "0431 123");
    // Both sections are offered but not marked, and without a mark there are no positions.
    ASSERT_EQ(work.sections.size(), 2u);
    EXPECT_TRUE(
        std::ranges::none_of(work.sections, [](const Row& r) { return r[kfbalst.marker]; }));
    EXPECT_TRUE(work.positions.empty());

    // Opened again, the only draft is the one; a valid one makes "new" start series 2 with the
    // sections that no statement holds.
    StatementWork again = *openStatement(*store, sample.projectId, 0);
    EXPECT_EQ(again.kfId, work.kfId);
    ASSERT_TRUE(markSection(*store, again, sample.sectionId, true));
    // Booking makes the draft valid, so the next call with key 0 cannot resume it.
    ASSERT_TRUE(bookStatement(*store, again, headFigures(again.sections, again.positions)));
    const StatementWork other = *openStatement(*store, sample.projectId, 0);
    EXPECT_EQ(row(kf, other.kfId)[kf.kfreihe], 2);
    ASSERT_EQ(other.sections.size(), 1u);
    EXPECT_EQ(other.sections.front()[kfbalst.lfdnr], second);
}

TEST_P(StatementRecordsTest, AValidStatementShowsWhatWasFrozen)
{
    StatementWork work = draft();
    // The expenses go to the section at once, before any booking. The refused -1 must leave these
    // 11,000 in place.
    ASSERT_TRUE(setActualExpenses(*store, work, sample.sectionId, 11'000_eur));
    EXPECT_EQ(setActualExpenses(*store, work, sample.sectionId, -1_eur).message(),
              "Negative Beträge sind nicht zulässig!");
    EXPECT_EQ(row(bgabschnitte, sample.sectionId)[bgabschnitte.istkosten], 11'000_eur);
    ASSERT_TRUE(book(work));
    // The section changes later; the statement keeps its copies.
    store->update(bgabschnitte, sample.sectionId, {{bgabschnitte.istkosten, 99_eur}});
    const std::vector<Row> before = everything();

    const StatementWork valid = *openStatement(*store, sample.projectId, work.kfId);
    EXPECT_TRUE(valid.isValid);
    ASSERT_EQ(valid.sections.size(), 1u);
    // This figure comes from the copy made at booking, as the section itself says 99 by now.
    EXPECT_EQ(valid.sections.front()[kfbalst.ausgaben], 11'000_eur);
    EXPECT_EQ(valid.positions.size(), 2u);
    // Opening a valid statement writes nothing, unlike a call that has to create a draft.
    EXPECT_TRUE(everything() == before);
    EXPECT_EQ(row(kf, work.kfId)[kf.ta], 11'000_eur);
}

TEST_P(StatementRecordsTest, MarkingAnotherSectionDerivesEveryPositionAgain)
{
    const int turm = sample.sectionId;
    // addPlan() files its plan under sample.sectionId, so the member has to point to Schiff during
    // that call.
    sample.sectionId = sample.addSection("Schiff", 1'000_eur);
    sample.addPlan(Planstatus::Genehmigt, {{sample.denkmal, 1'000_eur}});
    // Keeps the key of Schiff and puts Turm back in one step, so that the draft is made for Turm.
    const int schiff = std::exchange(sample.sectionId, turm);
    StatementWork work = draft();
    ASSERT_TRUE(enterAmount(position(work, sample.eigenmittel), -300_eur));
    ASSERT_TRUE(enterAmount(added(work, sample.denkmal), 700_eur));
    const std::vector<Row> stored = store->rows(fiplapos);

    // What was entered on the positions, the new one's amount too, gives way to what their
    // figures give; none of it was stored, while the mark is.
    ASSERT_TRUE(markSection(*store, work, schiff, true));
    // Two positions of Turm, the one added by hand and one of Schiff.
    ASSERT_EQ(work.positions.size(), 4u);
    for (const Row& row : work.positions) {
        // Deriving a copy once more must change nothing; a row that still held an entered amount
        // would differ here.
        Row derived = row;
        derive(derived);
        EXPECT_TRUE(derived == row) << row[projfpp.fikonto].toStdString();
    }
    // The -300 is gone because TE equals FI again, which calls for no action.
    EXPECT_EQ(position(work, sample.eigenmittel)[projfpp.aktion], "");
    EXPECT_TRUE(store->rows(fiplapos) == stored);
    EXPECT_EQ(store->count(kf_positionen), 0);
    EXPECT_EQ(row(bgabschnitte, schiff)[bgabschnitte.kf_id], work.kfId);
}

TEST_P(StatementRecordsTest, ASectionOfAnEarlierStatementCannotBeTakenOut)
{
    StatementWork first = draft();
    ASSERT_TRUE(book(first));
    // The follow-up takes over the section of the first statement, already marked.
    StatementWork second = *newFollowUpStatement(*store, sample.projectId, first.kfId);
    ASSERT_TRUE(second.sections.front()[kfbalst.marker]);
    EXPECT_FALSE(mayUnmark(*store, second.kfId, sample.sectionId));
    // A refusal has to leave the working copy alone too: the mark stays and the positions are not
    // dropped.
    EXPECT_FALSE(markSection(*store, second, sample.sectionId, false));
    EXPECT_TRUE(second.sections.front()[kfbalst.marker]);
    EXPECT_EQ(second.positions.size(), 2u);
}

TEST_P(StatementRecordsTest, DeletingAValidStatementFreesItsSections)
{
    StatementWork first = draft();
    ASSERT_TRUE(book(first));
    StatementWork second = *newFollowUpStatement(*store, sample.projectId, first.kfId);
    ASSERT_TRUE(book(second));
    // Set by hand, so that deleting the second statement has a section to hand back.
    store->update(bgabschnitte, sample.sectionId, {{bgabschnitte.kf_id, second.kfId}});
    const int plans = store->count(fiplakopf);

    // The later one goes: the section goes back to the first.
    ASSERT_TRUE(deleteValidStatement(*store, second.kfId));
    EXPECT_EQ(row(bgabschnitte, sample.sectionId)[bgabschnitte.kf_id], first.kfId);
    EXPECT_EQ(store->count(kf_bauma, kf_bauma.kf_id == second.kfId), 0);
    EXPECT_EQ(store->count(kf_positionen, kf_positionen.kf_id == second.kfId), 0);
    EXPECT_FALSE(store->find(kf, second.kfId));

    // Then the first: the section is free, and a new statement offers it again.
    ASSERT_TRUE(deleteValidStatement(*store, first.kfId));
    EXPECT_EQ(row(bgabschnitte, sample.sectionId)[bgabschnitte.kf_id], 0);
    EXPECT_EQ(store->count(kf_bauma), 0);
    EXPECT_EQ(store->count(kf_positionen), 0);
    // The financing plans outlast the statements that are deleted.
    EXPECT_EQ(store->count(fiplakopf), plans);
    const StatementWork fresh = *openStatement(*store, sample.projectId, 0);
    ASSERT_EQ(fresh.sections.size(), 1u);
    EXPECT_EQ(fresh.sections.front()[kfbalst.lfdnr], sample.sectionId);
}

TEST_P(StatementRecordsTest, ADeletedDraftTakesItsRowsAlong)
{
    StatementWork work = draft();
    // Recipients are stored first, as a count of 0 after the deletion would otherwise prove
    // nothing.
    saveDistributionList(*store, work.kfId, distributionList(*store, work.kfId, true));
    ASSERT_GT(store->count(kf_verteiler), 0);
    ASSERT_TRUE(deleteDraftStatement(*store, work.kfId));
    EXPECT_EQ(store->count(kf_verteiler), 0);
    EXPECT_EQ(store->count(kf_bauma), 0);
    EXPECT_EQ(row(bgabschnitte, sample.sectionId)[bgabschnitte.kf_id], 0);
}

TEST_P(StatementRecordsTest, TheDistributionListKeepsItsChoiceAndDates)
{
    StatementWork work = draft();
    // With false nothing is preselected, and without a saved list the four recipients come
    // unmarked.
    std::vector<Row> list = distributionList(*store, work.kfId, false);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_TRUE(std::ranges::none_of(list, [](const Row& r) { return r[kfverteiler.marker]; }));

    list = distributionList(*store, work.kfId, true);
    // The two standard entries, at their library positions.
    EXPECT_EQ(std::ranges::count_if(list, [](const Row& r) { return r[kfverteiler.marker]; }), 2);
    // The key is kept because the list is read anew below and the parish then stands elsewhere in
    // it.
    const int parish = list[0][kfverteiler.lib_id];
    list[0].set(kfverteiler.datum, QDate(2027, 1, 15));
    saveDistributionList(*store, work.kfId, list);
    list = distributionList(*store, work.kfId, false);
    // Those saved come after the others, which are at 0.
    const auto saved = [&]() -> Row& {
        // Searches the list as it is at the time of the call, so the lambda stays usable after
        // list has been assigned again.
        return *std::ranges::find(list, parish, [](const Row& r) { return r[kfverteiler.lib_id]; });
    };
    EXPECT_EQ(saved()[kfverteiler.datum], QDate(2027, 1, 15));
    EXPECT_TRUE(saved()[kfverteiler.marker]);
    // Two of the four entries are saved. The other two take places 0 and 1, so the parish stands
    // at 2.
    EXPECT_EQ(list[2][kfverteiler.lib_id], parish);

    // Unmarked and saved, a recipient is gone from the saved list and shows with position 0.
    saved().set(kfverteiler.marker, false);
    saveDistributionList(*store, work.kfId, list);
    list = distributionList(*store, work.kfId, false);
    EXPECT_EQ(store->count(kf_verteiler), 1);
    // Four entries less the one that is still saved.
    EXPECT_EQ(
        std::ranges::count_if(list, [](const Row& r) { return r[kfverteiler.position] == 0; }), 3);
}

TEST_P(StatementRecordsTest, ApprovalDatesOfTheMarkedSections)
{
    StatementWork work = draft();
    store->update(fiplakopf, plan, {{fiplakopf.genehmigungVom, QDate(2021, 5, 3)}});
    const int other = sample.addSection("Schiff", 1'000_eur);
    // The next plan has to belong to Schiff, which the sections in work do not include.
    sample.sectionId = other;
    const int later = sample.addPlan(Planstatus::Genehmigt, {{sample.denkmal, 1'000_eur}});
    store->update(fiplakopf, later, {{fiplakopf.genehmigungVom, QDate(2021, 2, 10)}});
    // Schiff has an approved plan in the same project, but its date stays out because the section
    // is not passed in.
    EXPECT_EQ(approvalDates(*store, sample.projectId, work.sections), "03.05.2021");
    work.sections.push_back(sectionRow(row(bgabschnitte, other), true));
    // The order is by date, not by section or text: February comes before May, although 03 sorts
    // before 10 as text.
    EXPECT_EQ(approvalDates(*store, sample.projectId, work.sections), "10.02.2021, 03.05.2021");
}

} // namespace
} // namespace fondara

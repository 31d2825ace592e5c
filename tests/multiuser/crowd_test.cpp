// Eight workstation processes move the same money at once. FONDARA_COMMANDS sets how many commands
// they give in all, and FONDARA_SEED which.

#include "accounts/logic/account_lookups.h"
#include "accounts/logic/account_sums.h"
#include "base/clock.h"
#include "costs/logic/statement_entries.h"
#include "costs/tables/statements.h"
#include "financing/logic/sums.h"
#include "multiuser/clerk.h"
#include "multiuser/turns.h"
#include "shell/tables/protocols.h"
#include "support/child_process.h"
#include "support/sample_project.h"
#include "support/site_test.h"

namespace fondara {
namespace {

using namespace db;

constexpr int workstations = 8;

/// A refused deed has a turn too, since the clerk protocols the refusal.
CHILD_PROGRAM(busyWorkstation)
{
    playTurns<RandomClerk>(arguments, "AP");
}

// Checks the store against a ledger kept apart from it. The constructor gives both the same
// opening state, the test replays the reported deeds on the ledger in the order of their turns,
// and the expect methods then compare bookings, financing totals and account totals.
class CrowdTest : public SiteTest
{
protected:
    /// Three projects of two sections, each with a reserved plan on both payable profiles.
    CrowdTest()
    {
        for (int section = 0; section < 6; ++section) {
            // Sections 0, 2 and 4 begin a new project, and the odd ones join the project before
            // them.
            if (section % 2 == 0)
                sample.projectId = store.insert(bgprojekte, {{bgprojekte.obj_id, sample.objnr}});
            sample.sectionId = sample.addSection("Abschnitt", 20'000_eur);
            // The two amounts add up to 19,999.99, a cent below the section's 20,000.
            sample.addPlan(Planstatus::Planung,
                           {{sample.baufonds, 12'000_eur}, {sample.denkmal, 7'999.99_eur}});
        }
        for (const Row& row : store.rows(fiplapos)) {
            ledger.positions[row.key()] = {row[fiplapos.fp_id], row[fiplapos.kp_id],
                                           row[fiplapos.genehmigt]};
            // Added up, because the positions of several plans share a profile.
            ledger.accounts[row[fiplapos.kp_id]].reserved += row[fiplapos.genehmigt];
        }
        // A draft statement of each project, holding both of its sections.
        for (const int project : store.values(from(bgprojekte), bgprojekte.lfdnr)) {
            // The drafts must exist before the workstations start: a clerk reads its list of
            // projects from the statements only once, when it is made.
            StatementWork work = *openStatement(store, project, 0);
            for (const int section : store.values(
                     from(bgabschnitte).where(bgabschnitte.proj_id == project), bgabschnitte.lfdnr))
                EXPECT_TRUE(markSection(store, work, section, true));
        }
        ledger.groupBudget = 400'000_eur;
        store.insert(bpbgfmag, {{bpbgfmag.hhj_id, 2026},
                                {bpbgfmag.fmag_id, getFmagId(store, sample.baufonds)},
                                {bpbgfmag.betrag, ledger.groupBudget}});
    }

    std::map<int, Deed> runCrowd(int commandsEach)
    {
        // The qualifier is needed, as the member of the same name hides the free function. The
        // program's name must match the CHILD_PROGRAM above.
        return fondara::runCrowd<Deed>("busyWorkstation", site.home(), workstations, commandsEach);
    }

    /// Each reported booking has all of its rows, in its own state, and there are no others.
    void expectBookings()
    {
        using Tally = std::map<std::pair<int, bool>, int>;
        // Counts rows by booking and state. A booking 40 with two active rows is {40, false}: 2;
        // were only one of them cancelled, it would appear under both states and the comparison
        // would fail.
        Tally expected;
        for (const auto& [id, entry] : ledger.entries)
            expected[{id, entry.isCancelled}] = ledger.rowsOf(entry.deed);

        Tally found;
        using Likeness = std::tuple<int, Money, bool>;
        // A correction without a buid has no number that links its rows in the two logs, so they
        // are paired by account, amount and state. Several can be alike, hence the multimap.
        std::multimap<Likeness, int> correctionsWithoutTwin;
        int statementRows = 0;
        for (const Row& row : store.rows(bpba)) {
            if (row[bpba.titel].startsWith("KF-")) {
                ++statementRows;
                continue;
            }
            ++found[{row[bpba.buid] > 0 ? row[bpba.buid] : row.key(), row[bpba.storniert]}];
            if (row[bpba.art_id] == Buchungsart::Korrektur && row[bpba.buid] == 0)
                correctionsWithoutTwin.emplace(
                    Likeness{row[bpba.kto_id], row[bpba.betrag], row[bpba.storniert]}, row.key());
        }
        const auto& log = bpktoprofil;
        for (const Row& row : store.rows(
                 log, notIn(log.art_id, {Buchungsart::Genehmigung, Buchungsart::Reservierung}))) {
            if (row[log.titel].startsWith("KF-")) {
                ++statementRows;
                continue;
            }
            int booking = row[log.buid] > 0 ? row[log.buid] : row.key();
            const auto twin = correctionsWithoutTwin.find(
                {row[log.gkto_id], row[log.betrag], row[log.storniert]});
            // Extracting uses the twin up, so the next equal row pairs with another correction.
            // Which of the equal ones it gets makes no difference to the tally.
            if (row[log.art_id] == Buchungsart::Korrektur && row[log.buid] == 0
                && twin != correctionsWithoutTwin.end())
                booking = correctionsWithoutTwin.extract(twin).mapped();
            ++found[{booking, row[log.storniert]}];
        }
        EXPECT_TRUE(found == expected);
        EXPECT_EQ(statementRows, ledger.statementRows);
    }

    void expectFinancingTotals()
    {
        std::map<int, std::pair<Money, Money>> byProject;
        for (const Row& row : store.rows(fiplapos)) {
            const Ledger::Position& position = ledger.positions.at(row.key());
            EXPECT_EQ(
                std::tuple(row[fiplapos.genehmigt], row[fiplapos.gebucht], row[fiplapos.korrektur]),
                std::tuple(position.planned, position.paid, position.corrected));
            auto& [paid, corrected] =
                byProject[(*store.find(bgabschnitte, row[fiplapos.ba_id]))[bgabschnitte.proj_id]];
            // Summed from the ledger and not from the rows, so the project is checked
            // independently of what its positions store.
            paid += position.paid;
            corrected += position.corrected;
        }
        for (const auto& [id, totals] : byProject) {
            const Row project = *store.find(bgprojekte, id);
            EXPECT_EQ(std::pair(project[bgprojekte.gebucht], project[bgprojekte.korrigiert]),
                      totals);
        }
    }

    void expectAccountTotals()
    {
        for (const auto& [profile, account] : ledger.accounts) {
            // Must run before the row is read, so that the comparison sees the totals it leaves.
            refHhjfma(store, 2026, profile);
            const Row row =
                *store.first(hhj_fma, hhj_fma.hhj_id == 2026 && hhj_fma.kp_id == profile);
            EXPECT_EQ(std::tuple(row[hhj_fma.budget], row[hhj_fma.reserviert],
                                 row[hhj_fma.genehmigt], row[hhj_fma.gebucht]),
                      std::tuple(account.budget, account.reserved, account.approved,
                                 account.transferred));
        }
    }

    // The order of these members matters: store refers into the workstation that first owns, and
    // sample is built on store.
    std::unique_ptr<QuietWorkstation> first = started("ERSTER");
    Store& store = first->data();
    SampleProject sample{store};
    Ledger ledger;
};
ON_BOTH_ENGINES(CrowdTest);

TEST_P(CrowdTest, NoMoneyIsLostOrSpentTwice)
{
    const int commands = setting("FONDARA_COMMANDS", 3000);
    // Whole numbers only: 3000 commands give 375 to each workstation, and fewer than 8 give none.
    const std::map<int, Deed> deeds = runCrowd(commands / workstations);
    std::set<Deed::Kind> stored;
    std::set<Deed::Kind> refused;
    for (const auto& [turn, deed] : deeds) {
        // Stops at the first disagreement, since each later deed builds on the ledger's state.
        ASSERT_EQ(ledger.apply(deed), "") << "turn " << turn << ": " << qPrintable(deed.toLine());
        (deed.isRefused ? refused : stored).insert(deed.kind);
    }
    // Approve, Payout, Correction, Repayment, Budget, Transfer, Cancel, Delete and Statement.
    // OpenTransfer is missing, as the clerk reports it only when refused.
    EXPECT_EQ(stored.size(), 9u);
    // Nothing, less than nothing and too much are refused everywhere.
    using enum Deed::Kind;
    for (const Deed::Kind kind : {Payout, Correction, Repayment, Budget, Transfer})
        EXPECT_TRUE(refused.contains(kind)) << int(kind);
    // Guards against a run that mostly refuses: with 3000 commands, more than 600 deeds must have
    // been stored.
    EXPECT_GT(std::ranges::count(deeds | std::views::values, false, &Deed::isRefused),
              commands / 5);

    expectBookings();
    // First the totals as the commands left them, then again after sumProjekt() has run on every
    // project: both must agree with the ledger.
    expectFinancingTotals();
    for (const Row& project : store.rows(bgprojekte))
        sumProjekt(store, project.key(), true);
    expectFinancingTotals();
    expectAccountTotals();
    const std::vector<int> valid = store.values(from(kf).where(kf.gueltig), kf.lfdnr);
    EXPECT_EQ(std::set(valid.begin(), valid.end()), ledger.bookedStatements);
}

} // namespace
} // namespace fondara

/*
 * Damages a small sound data set in known ways, runs the daily maintenance and checks which rows
 * it deletes, mends, adds or leaves alone. The helpers build the chain of project, section, plan
 * and position and write directly to the account log and the section log, so that links can be
 * wrong or missing. Most cases then call maintain(), which runs the maintenance twice and demands
 * that the second run changes nothing. Maintenance works within a window of years, step by step,
 * and its number of statements must not depend on the amount of damage.
 */
#include "financing/logic/maintenance.h"

#include "accounts/logic/accounts_test.h"
#include "costs/tables/statements.h"
#include "objects/tables/objects.h"
#include "projects/tables/participants.h"
#include "store/statistics.h"

namespace fondara {
namespace {

using namespace db;
using enum Buchungsart;

/// One sound project with a section, an approved plan and a position that is booked.
class MaintenanceTest : public AccountsTest
{
protected:
    // Gives the position the approval booking that its plan calls for; otherwise maintenance would
    // add one in every case. Approvals are stored as negative amounts.
    MaintenanceTest() { inAccountLog(position, Genehmigung, -1000_eur); }

    int addProject(int object, int year = 2026)
    {
        return store->insert(bgprojekte, {{bgprojekte.obj_id, object}, {bgprojekte.beginn, year}});
    }

    int addSection(int parent)
    {
        return store->insert(bgabschnitte,
                             {{bgabschnitte.proj_id, parent}, {bgabschnitte.beginn, 2025}});
    }

    int addPlan(int parent, Planstatus status, bool reserved = false, int year = 2027)
    {
        return store->insert(fiplakopf, {{fiplakopf.ba_id, parent},
                                         {fiplakopf.status, status},
                                         {fiplakopf.reserviert, reserved},
                                         {fiplakopf.fsb_id, 4},
                                         {fiplakopf.fstart, year}});
    }

    // Only the plan is a parameter. The section is the fixture's even if the plan hangs below
    // another one, so such a position is an orphan through its plan alone.
    int addPosition(int parent, Money amount)
    {
        return store->insert(fiplapos, {{fiplapos.fp_id, parent},
                                        {fiplapos.ba_id, section},
                                        {fiplapos.kp_id, kirchen},
                                        {fiplapos.hhj_id, 2026},
                                        {fiplapos.genehmigt, amount}});
    }

    // The position stands in gkto_id here, since the account is the owner of this log. The links
    // to section and plan are set afterwards and are those of the fixture, whatever position is
    // passed.
    int inAccountLog(int of, Buchungsart kind, Money amount)
    {
        const int id = book(kirchen, kind, amount);
        store->update(
            bpktoprofil, id,
            {{bpktoprofil.gkto_id, of}, {bpktoprofil.ba_id, section}, {bpktoprofil.fp_id, plan}});
        return id;
    }

    // Mirror image of inAccountLog: the position is in kto_id and the account in gkto_id. Twins in
    // the two logs are thus found through opposite fields.
    int inSectionLog(int of, Buchungsart kind, Money amount)
    {
        return store->insert(bpba, {{bpba.kto_id, of},
                                    {bpba.art_id, kind},
                                    {bpba.betrag, amount},
                                    {bpba.gkto_id, kirchen},
                                    {bpba.hhj_id, 2026},
                                    {bpba.ba_id, section},
                                    {bpba.fp_id, plan}});
    }

    std::vector<int> keys(const Table& table)
    {
        return store->values(from(table).orderBy({table.keyColumn()}), table.keyColumn());
    }

    std::vector<Row> everything()
    {
        std::vector<Row> all;
        for (const Table* table : tablesIn(Place::Data))
            std::ranges::move(store->rows(*table), std::back_inserter(all));
        return all;
    }

    /// Twice, because the second run must change nothing.
    void maintain()
    {
        const qint64 before = statistics().statements;
        dailyDatenpflege(*store);
        // Checked before everything() is called, whose own reads would be counted as well.
        EXPECT_LT(statistics().statements - before, 120);
        const std::vector<Row> mended = everything();
        dailyDatenpflege(*store);
        EXPECT_TRUE(everything() == mended);
    }

    // The order of these four members matters: each is created below the one before it, and
    // addPosition also reads section.
    const int project = addProject(store->insert(objekte));
    const int section = addSection(project);
    const int plan = addPlan(section, Planstatus::Genehmigt);
    const int position = addPosition(plan, 1000_eur);
};
ON_BOTH_ENGINES(MaintenanceTest);

TEST_P(MaintenanceTest, OrphansGoWithAllBelowThemButOnlyWithinTheYears)
{
    const std::vector<int> soundBookings = keys(bpktoprofil);
    // The object 99 does not exist, so the project is an orphan, and the section, plan, position
    // and booking below it must go too.
    const int lostPosition =
        addPosition(addPlan(addSection(addProject(99)), Planstatus::Genehmigt), 5_eur);
    inAccountLog(lostPosition, Genehmigung, -5_eur);
    addSection(0);
    // An empty position and an empty booking go as well, although their plan and position are
    // sound.
    addPosition(plan, 0_eur);
    inAccountLog(position, Korrektur, 0_eur);
    // These two are orphans like the others but begin in 2024, before the window of the daily run.
    // They stay until the run for 2024 at the end of the case.
    const int oldProject = addProject(99, 2024);
    const int oldPlan = addPlan(99, Planstatus::Vorschlag, false, 2024);
    // Its position does not exist either, yet a payout in the section log is kept.
    const int strayPayout = inSectionLog(99, Auszahlung, 3_eur);
    const int statement = store->insert(kf);
    // Each child table gets a row with a valid owner first and one with the missing owner 99
    // second, so only key 1 may remain.
    for (const int owner : {statement, 99}) {
        store->insert(kf_aktionen, {{kf_aktionen.kf_id, owner}});
        store->insert(kf_bauma, {{kf_bauma.kf_id, owner}});
        store->insert(kf_positionen, {{kf_positionen.kf_id, owner}});
        store->insert(kf_verteiler, {{kf_verteiler.kf_id, owner}});
    }
    maintain();

    EXPECT_EQ(keys(bgprojekte), std::vector({project, oldProject}));
    EXPECT_EQ(keys(bgabschnitte), std::vector{section});
    EXPECT_EQ(keys(fiplakopf), std::vector({plan, oldPlan}));
    EXPECT_EQ(keys(fiplapos), std::vector{position});
    EXPECT_EQ(keys(bpktoprofil), soundBookings);
    EXPECT_EQ(keys(bpba), std::vector{strayPayout});
    for (const Table* child :
         std::vector<const Table*>{&kf_aktionen, &kf_bauma, &kf_positionen, &kf_verteiler})
        EXPECT_EQ(keys(*child), std::vector{1});

    datenpflege(*store, Years::only(2024));
    EXPECT_EQ(keys(bgprojekte), std::vector{project});
    EXPECT_EQ(keys(fiplakopf), std::vector{plan});
}

TEST_P(MaintenanceTest, EachStepDeletesOnlyTheRowsThatItNames)
{
    // A project without its object, with a section of another year and one of the window.
    const int lostProject = addProject(99);
    // The project will be deleted, but this section began in 2020, outside the window, and must
    // survive without its parent. Deleting a project does not by itself remove what hangs below
    // it; the other steps judge their own rows.
    const int oldSection = store->insert(
        bgabschnitte, {{bgabschnitte.proj_id, lostProject}, {bgabschnitte.beginn, 2020}});
    const int lostSection = addSection(lostProject);
    const int lostPosition = addPosition(addPlan(lostSection, Planstatus::Genehmigt), 5_eur);
    const int payout = store->insert(bpba, {{bpba.kto_id, lostPosition},
                                            {bpba.ba_id, lostSection},
                                            {bpba.art_id, Auszahlung},
                                            {bpba.betrag, 2_eur},
                                            {bpba.hhj_id, 2026}});
    const int participant = store->insert(
        bgprojbtlg, {{bgprojbtlg.proj_id, lostProject}, {bgprojbtlg.ba_id, lostSection}});
    // An empty position of a sound plan, on which a correction was booked and cancelled.
    const int emptyPosition = addPosition(plan, 0_eur);
    // The position is removed for its amount of 0, while the cancelled correction of 3 on it stays
    // in the section log, as does the payout on the lost position.
    const int correction = inSectionLog(emptyPosition, Korrektur, 3_eur);
    store->update(bpba, correction, {{bpba.storniert, true}});
    maintain();

    EXPECT_EQ(keys(bgprojekte), std::vector{project});
    EXPECT_EQ(keys(bgabschnitte), std::vector({section, oldSection}));
    EXPECT_EQ(keys(bgprojbtlg), std::vector{participant});
    EXPECT_EQ(keys(fiplapos), std::vector{position});
    EXPECT_EQ(keys(bpba), std::vector({payout, correction}));
}

TEST_P(MaintenanceTest, TitlesYearsStatusesAndLinksAreMended)
{
    using enum Projektstatus;
    // Leading spaces are to be trimmed and fijende is to be carried over to ende. The section
    // without a status takes the project's, whereas the one that is already Abgeschlossen keeps
    // its own.
    store->update(bgprojekte, project,
                  {{bgprojekte.titel, "  Dach"},
                   {bgprojekte.fijende, 2029},
                   {bgprojekte.status, InBearbeitung}});
    store->update(bgabschnitte, section, {{bgabschnitte.titel, " Turm"}});
    store->update(bgabschnitte, addSection(project), {{bgabschnitte.status, Abgeschlossen}});
    store->update(bpktoprofil, Predicate(), {{bpktoprofil.ba_id, 0}, {bpktoprofil.fp_id, 0}});
    // Wrong links are replaced, not only empty ones: 77 must become the real section and account.
    // The position in kto_id is left intact, as the link from which the others can be recovered.
    store->update(bpba, inSectionLog(position, Auszahlung, 1_eur),
                  {{bpba.fp_id, 0}, {bpba.ba_id, 77}, {bpba.gkto_id, 77}});
    maintain();

    EXPECT_EQ(store->one(from(bgprojekte), bgprojekte.titel, bgprojekte.ende),
              std::tuple("Dach", 2029));
    const auto sections = store->list(from(bgabschnitte).orderBy({bgabschnitte.lfdnr}),
                                      bgabschnitte.titel, bgabschnitte.status);
    EXPECT_EQ(sections, (decltype(sections){{"Turm", InBearbeitung}, {"", Abgeschlossen}}));
    EXPECT_EQ(store->one(from(bpktoprofil), bpktoprofil.ba_id, bpktoprofil.fp_id),
              std::tuple(section, plan));
    EXPECT_EQ(store->one(from(bpba), bpba.ba_id, bpba.fp_id, bpba.gkto_id),
              std::tuple(section, plan, kirchen));

    // The financing totals wait for the next recomputation of the project.
    EXPECT_EQ((*store->find(fiplapos, position))[fiplapos.gebucht], 0_eur);
    EXPECT_EQ((*store->find(fiplakopf, plan))[fiplakopf.genehmigt], 0_eur);
    EXPECT_EQ((*store->find(bgprojekte, project))[bgprojekte.gebucht], 0_eur);
}

// A cancellation on either side is carried over to the twin, so "x-0" and "-x0" both end as "xx0".
// Pairs that already agree are settled first: in "-x0 xx0 --0" only the first word changes. The
// booking group keeps equal amounts apart: in "--0 x-7" the cancellation must reach the twin of
// group 7, not the live one of group 0.
TEST_P(MaintenanceTest, TwinsArePairedOneToOne)
{
    // Each word is one of several equal corrections: "x" where it is cancelled, in the account log
    // and in the section log, and then its booking group.
    const std::vector<std::pair<QString, QString>> cases{
        {"x-0", "xx0"},         {"-x0", "xx0"},
        {"--0 xx0", "--0 xx0"}, {"-x0 xx0 --0", "xx0 xx0 --0"},
        {"--0 x-7", "--0 xx7"}, {"--8 -x0", "--8 xx0"},
        {"x-7 -x0", "xx7 xx0"},
    };
    Money amount;
    std::vector<std::tuple<int, int, QString>> expected;
    for (const auto& [before, after] : cases) {
        // All cases share one position and one kind, so the amount is what keeps them apart: the
        // first uses 1, the second 2 and so on.
        amount += 1_eur;
        QStringList results = after.split(' ');
        for (const QString& word : before.split(' ')) {
            const int account = inAccountLog(position, Korrektur, amount);
            const int twin = inSectionLog(position, Korrektur, amount);
            const int group = word[2].digitValue();
            store->update(bpktoprofil, account,
                          {{bpktoprofil.storniert, word[0] == 'x'}, {bpktoprofil.buid, group}});
            // The missing link must be filled in before the twins are sought.
            store->update(bpba, twin,
                          {{bpba.storniert, word[1] == 'x'}, {bpba.buid, group}, {bpba.fp_id, 0}});
            expected.emplace_back(account, twin, results.takeFirst());
        }
    }
    maintain();

    for (const auto& [account, twin, word] : expected) {
        SCOPED_TRACE(account);
        EXPECT_EQ((*store->find(bpktoprofil, account))[bpktoprofil.storniert], word[0] == 'x');
        EXPECT_EQ((*store->find(bpba, twin))[bpba.storniert], word[1] == 'x');
    }
}

TEST_P(MaintenanceTest, OnlyApprovedAndReservedPlansGetTheirMissingBookings)
{
    using enum Planstatus;
    // The plan decides, not the position: it must be approved, or planned with the reserved flag,
    // and start within the window. The three plans after these two each miss one of the
    // conditions.
    const int approved = addPosition(addPlan(section, Genehmigt), 10_eur);
    const int reserved = addPosition(addPlan(section, Planung, true), 20_eur);
    addPosition(addPlan(section, Planung, false), 30_eur);
    addPosition(addPlan(section, Abgerechnet), 40_eur);
    addPosition(addPlan(section, Genehmigt, false, 2024), 50_eur);
    // The counter account of a transfer is a profile, whatever its number.
    inAccountLog(approved, Umbuchung, 1_eur);
    // Cancels the fixture's own approval. A cancelled booking still counts as present, so no new
    // one is added, but its 1,000 no longer count in the year, which ends at 10 instead of 1,010.
    store->update(bpktoprofil, bpktoprofil.gkto_id == position, {{bpktoprofil.storniert, true}});
    maintain();

    const auto& log = bpktoprofil;
    const auto added =
        store->list(from(log).where(log.titel == "Buchung autom .erstellt!").orderBy({log.lfdnr}),
                    log.gkto_id, log.art_id, log.betrag, log.kp_id, log.sb_id, log.datum);
    // The clerk 4 comes from the plan's fsb_id, the amount is the position's with its sign
    // reversed, and the date stays empty.
    EXPECT_EQ(added, (decltype(added){{approved, Genehmigung, -10_eur, kirchen, 4, QDate()},
                                      {reserved, Reservierung, -20_eur, kirchen, 4, QDate()}}));
    EXPECT_EQ(std::pair(year()[hhj.genehmigt], year()[hhj.reserviert]), std::pair(10_eur, 20_eur));
}

TEST_P(MaintenanceTest, YearRowsAreCompletedAndADeletedYearIsLeftAlone)
{
    store->remove(hhj_fma, hhj_fma.kp_id == kirchen);
    store->remove(fmag, dritte);
    // The budget year counts payable groups only, so its total of 1,000 is reached further down
    // only if this flag is set again.
    store->update(hhj_fmag, Predicate(), {{hhj_fmag.auszahlbar, false}});
    store->update(hhj, 2027, {{hhj.geloescht, true}, {hhj.etat, 5_eur}});
    maintain();

    // The account gets its rows back for 2025 and 2026 but none for 2027, because that year is
    // marked as deleted.
    EXPECT_EQ(store->values(from(hhj_fma).where(hhj_fma.kp_id == kirchen).orderBy({hhj_fma.hhj_id}),
                            hhj_fma.hhj_id),
              std::vector({2025, 2026}));
    EXPECT_EQ(store->count(hhj_fmag, hhj_fmag.fmag_id == dritte), 16 - 3);
    EXPECT_EQ(year()[hhj.genehmigt], 1000_eur);
    EXPECT_EQ((*store->find(hhj, 2027))[hhj.etat], 5_eur);
}

TEST_P(MaintenanceTest, TheStatementsDoNotGrowWithTheDamage)
{
    // Of each fault `count` rows, each title with its own words.
    const auto damage = [&](int count) {
        for (int i = 0; i < count; ++i) {
            // The number of projects before the insert makes each title unique. The fixture has
            // one project, so damage(1) writes "Dach 1" and damage(20) goes on from "Dach 2" to
            // "Dach 21".
            const QString word = QString::number(store->count(bgprojekte));
            store->update(bgprojekte, addProject(store->insert(objekte)),
                          {{bgprojekte.titel, "  Dach " + word}});
            addSection(0);
            addPosition(addPlan(section, Planstatus::Genehmigt), 1_eur);
            // Growing amounts make every pair distinct. The twin is cancelled here and live in the
            // account log, so the run has to mend both the link and the cancellation.
            const int twin = inSectionLog(position, Korrektur, Money::fromScaled(i + 1));
            store->update(bpba, twin, {{bpba.storniert, true}, {bpba.fp_id, 0}});
            inAccountLog(position, Korrektur, Money::fromScaled(i + 1));
        }
    };
    const auto statementsOfARun = [&] {
        const qint64 before = statistics().statements;
        dailyDatenpflege(*store);
        return statistics().statements - before;
    };
    // The first run repairs everything, so the second meets only the 20 new faults of each sort.
    // An equal count shows that no step works row by row.
    damage(1);
    const qint64 forOne = statementsOfARun();
    damage(20);
    EXPECT_EQ(statementsOfARun(), forOne);
    EXPECT_FALSE(store->any(bgprojekte, startsWith(bgprojekte.titel, " ")));
    EXPECT_TRUE(store->any(bgprojekte, bgprojekte.titel == "Dach 21"));
    EXPECT_FALSE(
        store->any(bpktoprofil, bpktoprofil.art_id == Korrektur && !bpktoprofil.storniert));
}

TEST_P(MaintenanceTest, ARunThatBreaksOffIsCompletedByTheNext)
{
    addSection(addProject(99));
    // Called with the name of each step. Throwing here stops the run after the orphans are gone
    // but before the year totals are written, which shows that finished steps are kept and not
    // rolled back.
    const auto breakOff = [](const QString& step) {
        if (step == "Prüfung Finanzierungsverknüpfung")
            throw std::runtime_error("switched off");
    };
    EXPECT_ANY_THROW(dailyDatenpflege(*store, breakOff));
    EXPECT_EQ(keys(bgabschnitte), std::vector{section});
    EXPECT_EQ(year()[hhj.genehmigt], 0_eur);
    maintain();
    EXPECT_EQ(year()[hhj.genehmigt], 1000_eur);
}

} // namespace
} // namespace fondara

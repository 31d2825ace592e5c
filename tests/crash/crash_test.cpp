// A real workstation process is killed before each successive statement of a command.

#include "accounts/logic/account_bookings.h"
#include "accounts/tables/budget_year.h"
#include "base/clock.h"
#include "costs/logic/statement_booking.h"
#include "costs/logic/statement_entries.h"
#include "costs/tables/statements.h"
#include "financing/logic/cancellation.h"
#include "financing/logic/maintenance.h"
#include "shell/logic/semaphores.h"
#include "shell/logic/workstations.h"
#include "shell/tables/protocols.h"
#include "store/statistics.h"
#include "support/child_process.h"
#include "support/sample_project.h"
#include "support/site_test.h"

#include <QDeadlineTimer>
#include <QThread>

namespace fondara {
namespace {

using namespace db;

const std::vector<const Table*> moneyTables{&bgprojekte, &bgabschnitte, &fiplakopf,     &fiplapos,
                                            &bpba,       &bpktoprofil,  &hhj_fma,       &hhj_fmag,
                                            &hhj,        &kf,           &kf_positionen, &kf_bauma};

/// The workstation prepares what it needs, and calls `arm` where the command proper begins.
void runCommand(Store& store, const QString& command, int id, const std::function<void()>& arm)
{
    if (command == "approve") {
        PlanDraft draft = loadPlanDraft(store, id);
        draft.status = Planstatus::Genehmigt;
        arm();
        *saveFiPlan(store, draft);
    } else if (command == "repay") {
        Booking booking = Booking::of(*store.find(bpba, id));
        booking.art = Buchungsart::Rueckzahlung;
        booking.betrag = 400_eur;
        booking.targetJahr = 2027;
        arm();
        *saveBooking(store, booking);
    } else if (command == "transfer") {
        Row entered = *store.find(bpktoprofil, id);
        entered.set({{bpktoprofil.betrag, 250_eur}, {bpktoprofil.thhj_id, 2027}});
        arm();
        *saveTransfer(store, entered);
    } else if (command == "statement") {
        // The draft with its section marked: a follow-up of 500 on the Denkmalfonds, and more
        // income than was paid on the own funds.
        const Row draft = *store.find(kf, id);
        StatementWork work = *openStatement(store, draft[kf.proj_id], id);
        const int denkmal = store.value(from(ktoprofil)
                                            .join(fmae, fmae.lfdnr == ktoprofil.fma_id)
                                            .where(fmae.titel == "Denkmalfonds"),
                                        ktoprofil.lfdnr);
        const int rowId = *addFollowUpPosition(store, work, denkmal, 2026, &work.positions.front());
        for (Row& row : work.positions) {
            if (row[projfpp.row_id] == rowId)
                *enterAmount(row, 500_eur);
            else if (!row[projfpp.auszahlbar])
                *enterIncome(row, row[projfpp.te] + 300_eur);
        }
        const HeadFigures figures = headFigures(work.sections, work.positions);
        arm();
        *bookStatement(store, work, figures);
    } else if (command == "cancel") {
        arm();
        *stornoBuchung(store, bpba, id);
    } else {
        arm();
        dailyDatenpflege(store);
    }
}

CHILD_PROGRAM(crashingWorkstation)
{
    Clock::set(QDateTime(QDate(2026, 6, 15), QTime(11, 0)));
    QuietWorkstation workstation(arguments[0], "OPFER");
    if (workstation.start() != StartResult::Running
        || !setSemaphore(workstation, true, projektSemaphore, 1))
        throw std::runtime_error("the crash before has left something behind");

    runCommand(workstation.data(), arguments[1], arguments[2].toInt(), [&] {
        statistics().beforeStatement = [left = arguments[3].toInt()](const QString&) mutable {
            if (left-- == 0)
                crashNow();
        };
    });
    statistics().beforeStatement = {};
}

class CrashTest : public SiteTest
{
protected:
    using Snapshot = std::map<const Table*, std::vector<Row>>;

    Snapshot snapshot()
    {
        Snapshot all;
        for (const Table* table : moneyTables)
            all[table] = store.rows(*table);
        return all;
    }

    void restore(const Snapshot& state)
    {
        const Store::Unrecorded notTheClerk(store);
        store.transaction([&] {
            for (const Table* table : moneyTables)
                store.remove(*table, Predicate());
            for (const auto& [table, rows] : state)
                store.insertAll(*table, rows);
        });
    }

    /// No key is given out twice, so two runs of one command differ in those of their new rows.
    static Snapshot withoutNewKeys(Snapshot state, const Snapshot& before)
    {
        for (auto& [table, rows] : state) {
            const int lastOld = before.at(table).empty() ? 0 : before.at(table).back().key();
            for (Row& row : rows)
                row.set(table->keyColumn(), row.key() > lastOld ? 0 : row.key());
        }
        return state;
    }

    /// False when the command had fewer statements, and so ran to its end.
    bool crashBefore(int statement, const QString& command, int id)
    {
        ChildProcess child("crashingWorkstation",
                           {site.home(), command, QString::number(id), QString::number(statement)});
        const int exitCode = child.exitCode();
        if (exitCode > 0)
            throw std::runtime_error("the workstation failed without being killed");
        // The server may take a moment to notice that its client is gone.
        const QDeadlineTimer patience(10'000);
        while (countRunningWorkstations(*bystander) > 1 && !patience.hasExpired())
            QThread::msleep(2);
        return exitCode != 0;
    }

    void expectAllOrNothing(const QString& command, int id)
    {
        const Snapshot before = snapshot();
        const int protocolRows = store.count(aeprotokoll);
        int statement = 0;
        for (; crashBefore(statement, command, id); ++statement) {
            ASSERT_TRUE(snapshot() == before) << "killed before statement " << statement;
            ASSERT_EQ(store.count(aeprotokoll), protocolRows);
        }
        EXPECT_GT(statement, 4);
        EXPECT_FALSE(snapshot() == before);
    }

    /// Alone, the workstation that crashed reorganises at its next start.
    void TearDown() override
    {
        bystander.reset();
        const auto again = started("OPFER");
        EXPECT_EQ(again->boxes, QStringList());
        EXPECT_EQ(again->activities().count("Datenreorganisation"), 2);
        EXPECT_TRUE(setSemaphore(*again, true, projektSemaphore, 1));
    }

    int paidPosition()
    {
        const int plan = sample.addPlan(Planstatus::Genehmigt, {{sample.baufonds, 5'000_eur}});
        const int position = sample.position(plan, sample.baufonds);
        sample.book(position, Buchungsart::Auszahlung, 1'000_eur);
        return position;
    }

    /// It keeps each start after a crash from reorganising.
    std::unique_ptr<QuietWorkstation> bystander = started("ZEUGE");
    Store& store = bystander->data();
    SampleProject sample{store};
};
ON_BOTH_ENGINES(CrashTest);

TEST_P(CrashTest, AnApproval)
{
    const int plan = sample.addPlan(
        Planstatus::Planung, {{sample.baufonds, 5'000_eur}, {sample.eigenmittel, 2'000_eur}});
    expectAllOrNothing("approve", plan);
    EXPECT_EQ(store.count(bpktoprofil, bpktoprofil.art_id == Buchungsart::Genehmigung), 2);
    EXPECT_EQ(store.count(bpktoprofil, bpktoprofil.art_id == Buchungsart::Reservierung), 0);
    EXPECT_EQ(store.value(from(hhj_fma), sum(hhj_fma.genehmigt)), 7'000_eur);
}

TEST_P(CrashTest, ARepaymentOfFiveRows)
{
    const int repayment = startBooking(store, paidPosition())->id;
    expectAllOrNothing("repay", repayment);
    EXPECT_EQ(store.count(bpba, bpba.buid == repayment), 2);
    EXPECT_EQ(store.count(bpktoprofil, bpktoprofil.buid == repayment), 3);
    EXPECT_EQ(store.value(from(fiplapos), sum(fiplapos.gebucht)), 600_eur);
}

TEST_P(CrashTest, BookingAStatementValid)
{
    sample.addPlan(Planstatus::Genehmigt,
                   {{sample.baufonds, 5'000_eur}, {sample.eigenmittel, 2'000_eur}});
    StatementWork work = *openStatement(store, sample.projectId, 0);
    ASSERT_TRUE(markSection(store, work, sample.sectionId, true));
    positioniereKf(store, work.kfId, work.sections);
    // Opening a draft dates it; the workstation's clock stands still.
    store.update(kf, work.kfId,
                 {{kf.wv, true},
                  {kf.wiedervorlageAm, QDate(2026, 9, 1)},
                  {kf.festgestelltAm, QDate(2026, 6, 15)}});
    expectAllOrNothing("statement", work.kfId);
    EXPECT_TRUE(store.find(kf, work.kfId).value()[kf.gueltig]);
    EXPECT_EQ(store.count(fiplakopf, fiplakopf.info == "NF-KF"), 1);
    EXPECT_EQ(store.count(kf_positionen), 3);
    EXPECT_EQ(store.value(from(bgprojekte), sum(bgprojekte.genehmigt)), 7'500_eur);
    EXPECT_EQ(store.value(from(bgprojekte), sum(bgprojekte.gebucht)), 2'300_eur);
}

TEST_P(CrashTest, ATransfer)
{
    Assignments budget = newProfileBudget(store, 2026, sample.baufonds);
    budget.push_back({bpktoprofil.betrag, 900_eur});
    store.insert(bpktoprofil, budget);
    const int transfer = store.insert(bpktoprofil, *newTransfer(store, 2026, sample.baufonds));
    expectAllOrNothing("transfer", transfer);
    EXPECT_EQ(
        store.values(
            from(bpktoprofil).where(bpktoprofil.buid == transfer).orderBy({bpktoprofil.lfdnr}),
            bpktoprofil.betrag),
        std::vector({-250_eur, 250_eur}));
}

TEST_P(CrashTest, ACancellationOfAGroup)
{
    Booking repayment = sample.booking(paidPosition(), Buchungsart::Rueckzahlung, 400_eur);
    repayment.targetKpId = sample.denkmal;
    expectAllOrNothing("cancel", sample.book(repayment));
    EXPECT_EQ(store.count(bpba, bpba.storniert) + store.count(bpktoprofil, bpktoprofil.storniert),
              5);
    EXPECT_EQ(store.value(from(bgprojekte), sum(bgprojekte.gebucht)), 1'000_eur);
}

TEST_P(CrashTest, TheDailyMaintenanceIsCompletedByTheNextRun)
{
    const int position = paidPosition();
    const int correction = sample.book(position, Buchungsart::Korrektur, 70_eur);
    store.update(bpba, correction, {{bpba.storniert, true}}); // but not its twin
    store.insert(bpktoprofil, {{bpktoprofil.art_id, Buchungsart::Genehmigung},
                               {bpktoprofil.hhj_id, 2026},
                               {bpktoprofil.gkto_id, 999},
                               {bpktoprofil.betrag, -1_eur}});
    const int unbooked = sample.addPlan(Planstatus::Genehmigt, {{sample.denkmal, 300_eur}});
    store.remove(bpktoprofil, bpktoprofil.fp_id == unbooked);
    store.insert(bgabschnitte, {{bgabschnitte.proj_id, 999}, {bgabschnitte.beginn, 2026}});
    store.update(hhj_fma, Predicate(), {{hhj_fma.genehmigt, 1_eur}});

    const Snapshot damaged = snapshot();
    dailyDatenpflege(store);
    const Snapshot repaired = withoutNewKeys(snapshot(), damaged);
    ASSERT_FALSE(repaired == damaged);

    bool crashed = true;
    for (int statement = 0; crashed; ++statement) {
        restore(damaged);
        crashed = crashBefore(statement, "maintenance", 0);
        dailyDatenpflege(store);
        ASSERT_TRUE(withoutNewKeys(snapshot(), damaged) == repaired)
            << "killed before statement " << statement;
    }
}

} // namespace
} // namespace fondara

// A real workstation process is killed before each successive statement of a command.

#include "accounts/logic/account_bookings.h"
#include "accounts/logic/account_lookups.h"
#include "accounts/tables/budget_year.h"
#include "archive/logic/images.h"
#include "archive/logic/routing_slips.h"
#include "base/clock.h"
#include "costs/logic/statement_booking.h"
#include "costs/logic/statement_entries.h"
#include "costs/tables/statements.h"
#include "desktop/files.h"
#include "evaluations/logic/snapshots.h"
#include "evaluations/tables/definitions.h"
#include "exports/logic/export_frame.h"
#include "financing/logic/cancellation.h"
#include "financing/logic/maintenance.h"
#include "financing/logic/plans.h"
#include "financing/logic/project_parts.h"
#include "office/report/layout_file.h"
#include "projects/tables/cost_positions.h"
#include "projects/tables/participants.h"
#include "projects/tables/project_views.h"
#include "setup/logic/installation.h"
#include "shell/logic/local_folder.h"
#include "shell/logic/loesch_freigabe.h"
#include "shell/logic/semaphores.h"
#include "shell/logic/workstations.h"
#include "shell/tables/protocols.h"
#include "shell/tables/users.h"
#include "shell/tables/workstations.h"
#include "store/statistics.h"
#include "support/child_process.h"
#include "support/sample_project.h"
#include "support/site_test.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QThread>

namespace fondara {
namespace {

using namespace db;

/// What the commands below may write, and what the maintenance mends.
const std::vector<const Table*> moneyTables{
    &bgprojekte,    &bgabschnitte, &bgprojbtlg, &bagewerke, &bpbakst, &kf,
    &kf_positionen, &kf_bauma,     &fiplakopf,  &fiplapos,  &bpba,    &bpktoprofil,
    &bpbgfmag,      &hhj_fma,      &hhj_fmag,   &hhj,       &dm_kopf, &dm_verteiler};

/// The file or folder that a command of files writes, as the parent names it.
QString commandPath;

using Arm = std::function<void()>;
/// What a workstation prepares for a command on the row `id`, before it calls `arm` where the
/// command proper begins. Each runs as the program runs it, and throws on a refusal.
using Command = std::function<void(QuietWorkstation& workstation, int id, const Arm& arm)>;

// Loading the draft and choosing the status come before arm(), so the kills fall on the saving of
// the plan alone. The status is captured by value because the command outlives this call in the
// map of commands().
Command toStatus(Planstatus status)
{
    return [status](QuietWorkstation& workstation, int planId, const Arm& arm) {
        PlanDraft draft = loadPlanDraft(workstation.data(), planId);
        *chooseStatus(workstation.data(), draft, status, true);
        arm();
        *saveFiPlan(workstation.data(), draft);
    };
}

/// The booking that startBooking() has stored, completed as the clerk would.
Command onPosition(Buchungsart kind, Money amount)
{
    // The parent process can hand over no more than an id, so the booking is read from the store
    // again and completed here.
    return [kind, amount](QuietWorkstation& workstation, int bookingId, const Arm& arm) {
        Booking booking = Booking::of(*workstation.data().find(bpba, bookingId));
        booking.art = kind;
        booking.betrag = amount;
        booking.targetJahr = 2027; // a repayment then moves money to another year
        arm();
        *saveBooking(workstation.data(), booking);
    };
}

/// The new row of an account form, with the clerk's entries.
template<class Save>
Command accountForm(const Table& log, Assignments entries, Save save)
{
    // The table is captured by reference, as the tables of the schema live as long as the program.
    // The entries and the save function are copied, since the command is kept after this call has
    // returned.
    return [&log, entries, save](QuietWorkstation& workstation, int bookingId, const Arm& arm) {
        Row entered = *workstation.data().find(log, bookingId);
        entered.set(entries);
        arm();
        *save(workstation.data(), entered);
    };
}

// For commands that need nothing but the store and an id. There is nothing to prepare, so arm()
// comes first and each step of the call counts. Some commands that delete nothing, such as those
// of the routing slips, use it too.
template<class Delete>
Command deletion(Delete erase)
{
    return [erase](QuietWorkstation& workstation, int id, const Arm& arm) {
        arm();
        *erase(workstation.data(), id);
    };
}

/// As the project window deletes a row that has no rule of its own, such as a project or a
/// participant: after the deletion check, with what the row owns.
Command baseDeletion(const View& view)
{
    return [&view](QuietWorkstation& workstation, int id, const Arm& arm) {
        // The cursor is opened before arm(), so reading the view is not among the steps at which
        // the process is killed.
        Cursor& rows = workstation.workspace().open(view);
        arm();
        Store& store = workstation.data();
        *store.transaction([&] {
            // The check and the erasing share one transaction, so the rows cannot change between
            // them. A refusal becomes the result of the transaction, and nothing is erased.
            const Outcome allowed = loeschFreigabe(store, view, id);
            if (allowed)
                rows.erase(id);
            return allowed;
        });
    };
}

/// The budget-year form, with "abgeschlossen" ticked and saved.
void closeYear(QuietWorkstation& workstation, int jahr, const Arm& arm)
{
    // The tick is set in the cursor before arm(); what the kills have to interrupt is the storing
    // of the row and whatever that entails.
    Cursor& years = workstation.workspace().open(vhhj);
    if (!years.locateKey(jahr))
        throw std::runtime_error("no such year");
    years.set(hhj.abgeschl, true);
    arm();
    *workstation.data().transaction([&] { return years.store(); });
}

/// The draft with its section marked: a follow-up of 500 on the Denkmalfonds, and more income than
/// was paid on the own funds, booked valid.
void bookStatementValid(QuietWorkstation& workstation, int id, const Arm& arm)
{
    Store& store = workstation.data();
    const Row draft = *store.find(kf, id);
    StatementWork work = *openStatement(store, draft[kf.proj_id], id);
    // This process does not have the test's sample object, so it finds the account by the title of
    // its kind of financing.
    const int denkmal = store.value(from(ktoprofil)
                                        .join(fmae, fmae.lfdnr == ktoprofil.fma_id)
                                        .where(fmae.titel == "Denkmalfonds"),
                                    ktoprofil.lfdnr);
    const int rowId = *addFollowUpPosition(store, work, denkmal, 2026, &work.positions.front());
    // Three cases: the new follow-up gets its 500, positions that are not payable get 300 more
    // income than they had, and payable ones stay as they are. With 2,000 of own funds the income
    // becomes 2,300, the sum that the test expects as booked.
    for (Row& row : work.positions) {
        if (row[projfpp.row_id] == rowId)
            *enterAmount(row, 500_eur);
        else if (!row[projfpp.auszahlbar])
            *enterIncome(row, row[projfpp.te] + 300_eur);
    }
    const HeadFigures figures = headFigures(work.sections, work.positions);
    arm();
    *bookStatement(store, work, figures);
}

/// A year later, the set-up brings the installation up to date once more.
void setUpAgain(QuietWorkstation& workstation, int, const Arm& arm)
{
    // crashingWorkstation starts in June 2026. Moving its clock into 2027 gives the set-up a
    // further year to add; without that the run would change nothing, and the test would fail on
    // it.
    Clock::set(QDateTime(QDate(2027, 1, 4), QTime(8, 0)));
    arm();
    *setup::install({.programFolder = workstation.programFolder}, {});
}

/// A workbook of one cell, saved as an export of the evaluation "Bau 2026".
Outcome saveWorkbook(QuietWorkstation& workstation, const QString& localFolder, const QString& text)
{
    Workbook workbook;
    workbook.addSheet("Auswertung").set({"A", 1}, text);
    // The title becomes part of the file name: "Bau 2026" with the prefix "AWT1_" gives
    // AWT1_Bau_2026.xlsx, the file the test reads.
    Row definition(sysabfragen);
    definition.set(sysabfragen.titel, QString("Bau 2026"));
    const ExportInput input{.local = workstation.local(),
                            .data = workstation.data(),
                            .selection = workstation,
                            .definition = definition,
                            .localFolder = localFolder};
    // The path of the saved file is dropped. The caller needs no more than success or the reason
    // for a failure.
    const Result<QString> saved = saveExport(workbook, input, "AWT1_");
    return saved ? Outcome() : saved.failure();
}

// The commands by the names under which the parent process asks for them. The child looks them up
// with at(), so a misspelled name throws instead of passing as a command without steps.
const std::map<QString, Command>& commands()
{
    using enum Buchungsart;
    static const std::map<QString, Command> all{
        {"to planning", toStatus(Planstatus::Planung)},
        {"to approved", toStatus(Planstatus::Genehmigt)},
        {"to settled", toStatus(Planstatus::Abgerechnet)},
        {"payout", onPosition(Auszahlung, 300_eur)},
        {"correction", onPosition(Korrektur, -150_eur)},
        {"repayment", onPosition(Rueckzahlung, 400_eur)},
        {"transfer",
         accountForm(
             bpktoprofil, {{bpktoprofil.betrag, 250_eur}, {bpktoprofil.thhj_id, 2027}},
             [](Store& store, const Row& row) { return saveTransfer(store, systemLevelId, row); })},
        {"old project", accountForm(bpktoprofil, {{bpktoprofil.betrag, 80_eur}},
                                    [](Store& store, const Row& row) {
                                        return saveOldProjectBooking(store, systemLevelId, row);
                                    })},
        {"profile budget",
         accountForm(bpktoprofil, {{bpktoprofil.betrag, 100_eur}, {bpktoprofil.sb_id, 1}},
                     saveProfileBudget)},
        {"group budget", accountForm(bpbgfmag, {{bpbgfmag.betrag, 5'000_eur}, {bpbgfmag.sb_id, 1}},
                                     saveGroupBudget)},
        {"delete group budget",
         deletion([](Store& store, int id) { return deleteGroupBudget(store, id), Outcome(); })},
        {"cancel", deletion([](Store& store, int id) { return stornoBuchung(store, bpba, id); })},
        {"delete booking",
         deletion([](Store& store, int id) { return deleteBuchung(store, bpba, id); })},
        {"delete project", baseDeletion(projektev)},
        {"delete participant", baseDeletion(bgprojbtlgv)},
        {"delete section", deletion(deleteSection)},
        {"delete cost position", deletion(deleteCostPosition)},
        {"delete invoice", deletion(deleteInvoice)},
        {"delete plan", deletion(deletePlan)},
        {"delete position", deletion(deletePosition)},
        {"delete statement", deletion(deleteDraftStatement)},
        {"close year", closeYear},
        {"set up again", setUpAgain},
        {"statement", bookStatementValid},
        {"maintenance",
         [](QuietWorkstation& workstation, int, const Arm& arm) {
             arm();
             dailyDatenpflege(workstation.data());
         }},
        {"new slip", deletion([](Store& store, int) {
             // The id is ignored here, as a new slip has no row yet.
             routing::createHead(store, {.theme = DistributionTheme::FinalCostStatement,
                                         .alias = "UMLAUF",
                                         .titel = "Kostenfeststellung"});
             return Outcome();
         })},
        {"send slip", deletion([](Store& store, int head) { return routing::send(store, head); })},
        {"pass on slip", deletion([](Store& store, int position) {
             // passOn() does not give an Outcome, so its failure is turned into a refusal, on
             // which the command then throws.
             return routing::passOn(store, position) ? Outcome() : refuse("not acknowledged");
         })},
        {"snapshot",
         [](QuietWorkstation& workstation, int, const Arm& arm) {
             arm();
             // A snapshot that fails without a crash has to stop the child with an error.
             // Otherwise the parent would take the run for a completed one.
             if (!saveAuswerteDats(workstation.data(), commandPath, QDate(2026, 6, 14)))
                 throw std::runtime_error("the snapshot was not written");
         }},
        {"workbook",
         [](QuietWorkstation& workstation, int, const Arm& arm) {
             arm();
             *saveWorkbook(workstation, commandPath, "neu");
         }},
        {"rename image",
         [](QuietWorkstation& workstation, int, const Arm& arm) {
             Store& store = workstation.data();
             // The current image is looked up before arm(), so this query does not count as a step
             // of the renaming.
             const int current = store.first(images)->key();
             arm();
             *imaging::renameArchivFile(store, "alt.png", "neu.png", commandPath, current);
         }},
        {"import images",
         [](QuietWorkstation& workstation, int, const Arm& arm) {
             arm();
             importImages(workstation);
         }},
        {"layout",
         [](QuietWorkstation&, int, const Arm& arm) {
             // Read before arm(), so the kills fall on the writing of the changed layout. That the
             // file can be read here also shows that the kill before left a whole layout.
             report::Layout layout = *report::readLayout(commandPath);
             layout.title = "Neu";
             arm();
             *report::writeLayout(layout, commandPath);
         }},
    };
    return all;
}

// The process that is killed. Its arguments are the home folder of the site, the name of the
// command, the id of its row, the number of steps to let pass before the kill, and the path for
// commands of files.
CHILD_PROGRAM(crashingWorkstation)
{
    // The same time in each run, so that runs of one command differ in nothing but the step at
    // which they end.
    Clock::set(QDateTime(QDate(2026, 6, 15), QTime(11, 0)));
    QuietWorkstation workstation(arguments[0], "OPFER");
    // Starting and taking the project's semaphore again shows that the workstation killed before
    // blocks neither. A failure here throws, which the parent does not mistake for a kill.
    if (workstation.start() != StartResult::Running
        || !setSemaphore(workstation, true, projektSemaphore, 1))
        throw std::runtime_error("the crash before has left something behind");

    commandPath = arguments.value(4);
    // The last argument is the arm function, which a command calls once its preparations are done.
    // The hooks are set only then, so the start and the preparations run undisturbed.
    commands().at(arguments[1])(workstation, arguments[2].toInt(), [&] {
        // Statements and the steps of files count alike.
        const auto step = [left = std::make_shared<int>(arguments[3].toInt())] {
            // The number is compared before it is lowered, so 0 kills before the very first step.
            // A command with fewer steps never reaches 0 and runs to its end.
            if ((*left)-- == 0)
                crashNow();
        };
        statistics().beforeStatement = [step](const QString&) { step(); };
        desktop::beforeFileStep() = [step](const char*, const QString&) { step(); };
    });
    // The command is done. Without this, the steps by which the workstation closes would count as
    // well, and a kill there would look like one inside the command.
    statistics().beforeStatement = {};
    desktop::beforeFileStep() = {};
}

// Kills a second workstation at one step after another while a bystander in this process keeps the
// installation in use and reads what the store holds. The number of the step grows until a run
// survives, so a test needs no knowledge of how many steps its command takes.
class CrashTest : public SiteTest
{
protected:
    using Snapshot = std::map<const Table*, std::vector<Row>>;

    // Reads the money tables whole, so that two states can be compared with a plain ==.
    Snapshot snapshot()
    {
        Snapshot all;
        for (const Table* table : moneyTables)
            all[table] = store.rows(*table);
        return all;
    }

    // Puts the tables back to a state taken earlier, with the keys the rows had then. One
    // transaction covers it, so no half-filled state can be seen.
    void restore(const Snapshot& state)
    {
        const Store::Unrecorded notTheClerk(store);
        store.transaction([&] {
            // Every table is emptied before the first is filled, so old and restored rows do not
            // meet.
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
            // Uses the key of the last old row as the highest one given out so far; an empty table
            // counts as 0, which makes all its rows new. If that key is 12, a row 11 keeps its
            // key, while a row 13 gets 0 and so equals its counterpart from another run.
            const int lastOld = before.at(table).empty() ? 0 : before.at(table).back().key();
            for (Row& row : rows)
                row.set(table->keyColumn(), row.key() > lastOld ? 0 : row.key());
        }
        return state;
    }

    /// False when the command had fewer statements and steps of files, and so ran to its end.
    bool crashBefore(int statement, const QString& command, int id, const QString& path = {})
    {
        // The order has to match the one in which crashingWorkstation reads its arguments.
        ChildProcess child("crashingWorkstation", {site.home(), command, QString::number(id),
                                                   QString::number(statement), path});
        // Three cases: 0 means that the command ran to its end, a positive code that the child
        // failed by itself, and a negative one that it was killed. The second would make the test
        // worthless and therefore throws.
        const int exitCode = child.exitCode();
        if (exitCode > 0)
            throw std::runtime_error("the workstation failed without being killed");
        // The server may take a moment to notice that its client is gone.
        const QDeadlineTimer patience(10'000);
        // The bystander counts as one, so the wait lasts until it is alone, though no longer than
        // ten seconds. The next child could otherwise meet the session of the killed one.
        while (countRunningWorkstations(*bystander) > 1 && !patience.hasExpired())
            QThread::msleep(2);
        return exitCode != 0;
    }

    /// The command must take at least `statements`, or it would hardly show anything.
    void expectAllOrNothing(const QString& command, int id, int statements = 5)
    {
        // The state is taken once, since each killed run has to leave exactly this one behind. The
        // run that is not killed carries out the command for good, so the caller can check its
        // result afterwards.
        const Snapshot before = snapshot();
        const int protocolRows = store.count(aeprotokoll);
        int statement = 0;
        // A command of five steps is killed before steps 0 to 4 and completes in the sixth run.
        // The counter then stands at 5, the number of its steps, which is compared with the
        // expected minimum.
        for (; crashBefore(statement, command, id); ++statement) {
            // An ASSERT, because each further run would start from the damaged state and say
            // nothing about its own step.
            ASSERT_TRUE(snapshot() == before) << "killed before statement " << statement;
            // The protocol is not among the money tables. Its rows have to disappear with the rest
            // of an interrupted command, or it would tell of changes that never took place.
            ASSERT_EQ(store.count(aeprotokoll), protocolRows);
        }
        EXPECT_GE(statement, statements) << qPrintable(command);
        // A command that changed nothing would pass the loop without effort, so the completed run
        // has to show a difference.
        EXPECT_FALSE(snapshot() == before) << qPrintable(command);
    }

    /// As expectAllOrNothing(), for a command of files: what `files` reads is as it was, until it
    /// is what the command leaves when it runs to its end. Gives that.
    QByteArray expectOldOrNewFiles(const QString& command, const QString& path,
                                   const std::function<QByteArray()>& files, int steps)
    {
        const QByteArray before = files();
        // What was found after each kill. The states can be judged only later, as the new content
        // is not known before a run has completed.
        std::vector<QByteArray> seen;
        // The number of states collected so far is also the number of the next step.
        while (crashBefore(int(seen.size()), command, 0, path))
            seen.push_back(files());
        const QByteArray after = files();
        EXPECT_GE(seen.size(), size_t(steps)) << qPrintable(command);
        EXPECT_NE(after, before) << qPrintable(command);
        // If no killed run left the new content, this is the end of the list, and each state has
        // to be the old one.
        const auto firstNew = std::ranges::find(seen, after);
        for (auto state = seen.begin(); state != seen.end(); ++state) {
            // States before the first new one must be old, and those after it new. For old, old,
            // new, new this holds; a half-written state fails, and so does an old one that follows
            // a new one.
            if (*state != (state < firstNew ? before : after)) {
                ADD_FAILURE() << "killed before step " << state - seen.begin() << ":\n"
                              << state->toStdString() << "instead of\n"
                              << before.toStdString() << "or\n"
                              << after.toStdString();
                // The first wrong state is enough, since those after it may merely follow from it.
                break;
            }
        }
        return after;
    }

    /// Alone, the workstation that crashed reorganises at its next start.
    void TearDown() override
    {
        // The bystander has to go first, because a workstation that starts beside another does not
        // reorganise. The references store and sample lead into it and must not be used after
        // this.
        bystander.reset();
        const auto again = started("OPFER");
        // The start after the last kill must bring up no box, and the project's semaphore must be
        // free to take.
        EXPECT_EQ(again->boxes, QStringList());
        EXPECT_EQ(again->activities().count("Datenreorganisation"), 2);
        EXPECT_TRUE(setSemaphore(*again, true, projektSemaphore, 1));
    }

    // Each call adds a plan of its own, with 5,000 approved from the Baufonds and 1,000 of it
    // paid. The tests calculate from these 1,000.
    int paidPosition()
    {
        const int plan = sample.addPlan(Planstatus::Genehmigt, {{sample.baufonds, 5'000_eur}});
        const int position = sample.position(plan, sample.baufonds);
        sample.book(position, Buchungsart::Auszahlung, 1'000_eur);
        return position;
    }

    /// It keeps each start after a crash from reorganising.
    std::unique_ptr<QuietWorkstation> bystander = started("ZEUGE");
    // The order of these members matters: the store belongs to the bystander, and the sample
    // writes into the store, so each has to be initialised after the one before.
    Store& store = bystander->data();
    SampleProject sample{store};
};
ON_BOTH_ENGINES(CrashTest);

TEST_P(CrashTest, AnApproval)
{
    const int plan = sample.addPlan(
        Planstatus::Planung, {{sample.baufonds, 5'000_eur}, {sample.eigenmittel, 2'000_eur}});
    expectAllOrNothing("to approved", plan);
    // The plan has two positions, so two approvals take the place of the reservations, and the
    // year's total of 5,000 + 2,000 appears in hhj_fma.
    EXPECT_EQ(store.count(bpktoprofil, bpktoprofil.art_id == Buchungsart::Genehmigung), 2);
    EXPECT_EQ(store.count(bpktoprofil, bpktoprofil.art_id == Buchungsart::Reservierung), 0);
    EXPECT_EQ(store.value(from(hhj_fma), sum(hhj_fma.genehmigt)), 7'000_eur);
}

TEST_P(CrashTest, ARepaymentOfFiveRows)
{
    // startBooking() stores the booking here in the parent; the child reads it by its id and
    // completes it as a repayment of 400 into the year 2027.
    const int repayment = startBooking(store, paidPosition())->id;
    expectAllOrNothing("repayment", repayment);
    // Two rows in bpba and three in bpktoprofil are tied together by the same buid. The position
    // falls from 1,000 to 600.
    EXPECT_EQ(store.count(bpba, bpba.buid == repayment), 2);
    EXPECT_EQ(store.count(bpktoprofil, bpktoprofil.buid == repayment), 3);
    EXPECT_EQ(store.value(from(fiplapos), sum(fiplapos.gebucht)), 600_eur);
}

TEST_P(CrashTest, BookingAStatementValid)
{
    sample.addPlan(Planstatus::Genehmigt,
                   {{sample.baufonds, 5'000_eur}, {sample.eigenmittel, 2'000_eur}});
    // The draft is prepared once in the parent. Each child opens it anew and adds the follow-up
    // and the income in memory, so none of that is left in the store by a kill before the booking.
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
    // The two positions of the plan and the follow-up. Approved are 7,000 and 500 more; booked are
    // the own funds of 2,000 with the additional 300, as nothing was paid from the Baufonds.
    EXPECT_EQ(store.count(kf_positionen), 3);
    EXPECT_EQ(store.value(from(bgprojekte), sum(bgprojekte.genehmigt)), 7'500_eur);
    EXPECT_EQ(store.value(from(bgprojekte), sum(bgprojekte.gebucht)), 2'300_eur);
}

TEST_P(CrashTest, ATransfer)
{
    // Gives the account 900 for the year, out of which the transfer can take its 250.
    Assignments budget = newProfileBudget(store, 2026, sample.baufonds);
    budget.push_back({bpktoprofil.betrag, 900_eur});
    store.insert(bpktoprofil, budget);
    const int transfer = store.insert(bpktoprofil, *newTransfer(store, 2026, sample.baufonds));
    expectAllOrNothing("transfer", transfer);
    // A transfer is two rows under one buid that add up to zero: the 250 taken from 2026 comes
    // first, the 250 given to 2027 second.
    EXPECT_EQ(
        store.values(
            from(bpktoprofil).where(bpktoprofil.buid == transfer).orderBy({bpktoprofil.lfdnr}),
            bpktoprofil.betrag),
        std::vector({-250_eur, 250_eur}));
}

TEST_P(CrashTest, ACancellationOfAGroup)
{
    // A repayment that goes to another account reaches five rows in the two logs. The cancellation
    // has to mark them all or none, after which the 1,000 paid at first stand again.
    Booking repayment = sample.booking(paidPosition(), Buchungsart::Rueckzahlung, 400_eur);
    repayment.targetKpId = sample.denkmal;
    expectAllOrNothing("cancel", sample.book(repayment));
    EXPECT_EQ(store.count(bpba, bpba.storniert) + store.count(bpktoprofil, bpktoprofil.storniert),
              5);
    EXPECT_EQ(store.value(from(bgprojekte), sum(bgprojekte.gebucht)), 1'000_eur);
}

TEST_P(CrashTest, EveryOtherMoveOfAPlan)
{
    using enum Planstatus;
    const struct
    {
        Planstatus from;
        const char* command;
        Planstatus to;
        int accountRows; ///< of the plan, after the move
    } moves[] = {
        {Vorschlag, "to planning", Planung, 1}, // a finance clerk reserves
        {Vorschlag, "to approved", Genehmigt, 1},
        {Genehmigt, "to planning", Planung, 0}, // the approval is taken back
        {Genehmigt, "to settled", Abgerechnet, 1},
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(move.command);
        // Each move gets a section of its own, because addPlan() uses the current section of the
        // sample and the plans of earlier moves stay in the store.
        sample.sectionId = sample.addSection("Schiff", 4'000_eur);
        const int plan = sample.addPlan(move.from, {{sample.denkmal, 3'000_eur}});
        expectAllOrNothing(move.command, plan);
        EXPECT_EQ((*store.find(fiplakopf, plan))[fiplakopf.status], move.to);
        EXPECT_EQ(store.count(bpktoprofil, bpktoprofil.fp_id == plan), move.accountRows);
    }
}

TEST_P(CrashTest, APayoutAndACorrection)
{
    const int position = paidPosition();
    expectAllOrNothing("payout", startBooking(store, position)->id);
    // The second booking is started after the payout is complete, so it builds on 1,300. The
    // correction of -150 is kept beside that sum and does not lower it.
    const int correction = startBooking(store, position)->id;
    expectAllOrNothing("correction", correction);
    EXPECT_EQ(store.count(bpktoprofil, bpktoprofil.art_id == Buchungsart::Korrektur), 1);
    EXPECT_EQ(std::tuple((*store.find(fiplapos, position))[fiplapos.gebucht],
                         (*store.find(fiplapos, position))[fiplapos.korrektur]),
              std::tuple(1'300_eur, -150_eur));
}

TEST_P(CrashTest, BudgetsAndMoneyFromAnOldProject)
{
    const int group = getFmagId(store, sample.baufonds);
    const int groupBudget = store.insert(bpbgfmag, newGroupBudget(2026, group));
    // Budgets touch few rows, so a minimum of 3 steps is expected here instead of the usual 5.
    expectAllOrNothing("group budget", groupBudget, 3);
    expectAllOrNothing("profile budget",
                       store.insert(bpktoprofil, newProfileBudget(store, 2026, sample.baufonds)),
                       3);
    expectAllOrNothing("old project",
                       store.insert(bpktoprofil, newOldProjectBooking(2026, sample.baufonds)));
    const auto year = [&] {
        const Row row =
            *store.first(hhj_fma, hhj_fma.hhj_id == 2026 && hhj_fma.kp_id == sample.baufonds);
        return std::tuple(row[hhj_fma.budget], row[hhj_fma.gebucht]);
    };
    // The money from the old project counts as booked and leaves the budget of 100 alone, though
    // both come from the same log.
    EXPECT_EQ(year(), std::tuple(100_eur, 80_eur));
    expectAllOrNothing("delete group budget", groupBudget, 3);
    // Once the group budget of 5,000 is deleted, the year's total has to be back at zero.
    EXPECT_EQ((*store.find(hhj, 2026))[hhj.etat], 0_eur);
}

TEST_P(CrashTest, TheDeletionsOfTheProjectWindow)
{
    const int costPosition = sample.addCostPosition(1'000_eur);
    const int invoice =
        store.insert(bpbakst, {{bpbakst.kstpos_id, costPosition}, {bpbakst.betrag, 200_eur}});
    // The invoice hangs on the cost position, so it is deleted first, and each of the two
    // deletions is tested by itself.
    expectAllOrNothing("delete invoice", invoice);
    expectAllOrNothing("delete cost position", costPosition);

    // A position may go once corrections have taken back all that was approved.
    const int plan = sample.addPlan(Planstatus::Genehmigt, {{sample.denkmal, 1'000_eur}});
    const int position = sample.position(plan, sample.denkmal);
    sample.book(position, Buchungsart::Korrektur, 1'000_eur);
    expectAllOrNothing("delete position", position);
    EXPECT_EQ(store.count(bpba), 0);
    // The plan has lost its only position by now, so fewer steps are expected than for the others.
    expectAllOrNothing("delete plan", plan, 4);

    Booking repayment = sample.booking(paidPosition(), Buchungsart::Rueckzahlung, 400_eur);
    repayment.targetKpId = sample.denkmal;
    // The booking is cancelled here in the parent, before the child deletes it, so the kills fall
    // on the deletion alone.
    const int booking = sample.book(repayment);
    *stornoBuchung(store, bpba, booking);
    expectAllOrNothing("delete booking", booking);
    EXPECT_EQ(store.count(bpktoprofil, bpktoprofil.buid == booking), 0);

    // Inserted directly, without the usual opening of a statement: a head and a section that
    // refers to it are what the deletion has to undo together.
    const int statement = store.insert(kf, {{kf.proj_id, sample.projectId}});
    store.update(bgabschnitte, sample.sectionId, {{bgabschnitte.kf_id, statement}});
    expectAllOrNothing("delete statement", statement, 3);

    const int section = sample.addSection("Schiff", 500_eur);
    // addCostPosition() works on the sample's current section, so that is switched to the new one
    // first.
    sample.sectionId = section;
    sample.addCostPosition(500_eur);
    // Two participants: one is deleted by itself below, and this one is still there when the
    // section is deleted.
    store.insert(bgprojbtlg, {{bgprojbtlg.proj_id, sample.projectId}, {bgprojbtlg.ba_id, section}});
    const int participant = store.insert(
        bgprojbtlg, {{bgprojbtlg.proj_id, sample.projectId}, {bgprojbtlg.ba_id, section}});
    expectAllOrNothing("delete participant", participant, 1);
    expectAllOrNothing("delete section", section);

    // A new project with a section and a cost position of its own, so that the deletion has rows
    // on several levels to take along. The final check looks at the lowest of them.
    sample.projectId = store.insert(bgprojekte, {{bgprojekte.obj_id, sample.objnr}});
    sample.sectionId = sample.addSection("Turm", 800_eur);
    sample.addCostPosition(800_eur);
    expectAllOrNothing("delete project", sample.projectId, 4);
    EXPECT_FALSE(store.any(bagewerke, bagewerke.ba_id == sample.sectionId));
}

TEST_P(CrashTest, ClosingAYear)
{
    expectAllOrNothing("close year", 2026, 1);
    EXPECT_TRUE((*store.find(hhj, 2026))[hhj.abgeschl]);
}

TEST_P(CrashTest, SettingUpAgainAYearLaterAddsTheYearAhead)
{
    expectAllOrNothing("set up again", 0);
    // The test's id of 0 has no meaning for this command. The year 2037 is the one that the set-up
    // adds when the clock stands in 2027.
    EXPECT_TRUE(store.any(hhj_fma, hhj_fma.hhj_id == 2037 && hhj_fma.kp_id == sample.baufonds));
}

TEST_P(CrashTest, TheDailyMaintenanceIsCompletedByTheNextRun)
{
    // Several kinds of damage are laid out at once: a cancelled correction whose twin is not, an
    // account row and a section that refer to a number 999, an approved plan without account rows,
    // and yearly totals that are wrong.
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

    // One undisturbed run on the damaged state gives the result that every interrupted one must
    // reach. It has to differ from the damage, or the comparison would show nothing.
    const Snapshot damaged = snapshot();
    dailyDatenpflege(store);
    const Snapshot repaired = withoutNewKeys(snapshot(), damaged);
    ASSERT_FALSE(repaired == damaged);

    bool crashed = true;
    for (int statement = 0; crashed; ++statement) {
        // Unlike the other commands, the maintenance may stop halfway, so a state between is no
        // failure here. Each round starts from the same damage, is interrupted one step later and
        // is then completed by a second run.
        restore(damaged);
        crashed = crashBefore(statement, "maintenance", 0);
        dailyDatenpflege(store);
        // Repairs may insert rows, and their keys grow from round to round, so new keys are
        // levelled before comparing. In the last round the child is not killed, which also shows
        // that a second run changes nothing more.
        ASSERT_TRUE(withoutNewKeys(snapshot(), damaged) == repaired)
            << "killed before statement " << statement;
    }
}

TEST_P(CrashTest, MakingSendingAndPassingOnARoutingSlip)
{
    // A new slip gets the usual recipients of its theme.
    store.insert(appthemen, {{appthemen.thema_o, QString("UMLAUF")},
                             {appthemen.dmstandard, QString("<7/1><8/2><9/1>")}});
    expectAllOrNothing("new slip", 0, 5);
    // Keys grow, so the highest one belongs to the slip just made.
    const int head = store.value(from(dm_kopf), maximum(dm_kopf.lfdnr));
    EXPECT_EQ((*store.find(dm_kopf, head))[dm_kopf.empflist], "<7><8><9>");
    const std::vector<int> positions = store.values(
        from(dm_verteiler).where(dm_verteiler.dm_id == head).orderBy({dm_verteiler.lfdnr}),
        dm_verteiler.lfdnr);
    // The second recipient stops the slip. Sending therefore reaches the first two of the three,
    // and the third has to wait until the second passes it on.
    store.update(dm_verteiler, positions[1], {{dm_verteiler.stop, true}});
    expectAllOrNothing("send slip", head, 3);
    EXPECT_EQ(store.count(dm_kopf, routing::inboxOf(8)), 1);
    EXPECT_EQ(store.count(dm_verteiler, dm_verteiler.eingang != QDateTime()), 2);

    // The recipient has to have accepted the slip before passing it on, or the command would be
    // refused.
    store.update(dm_verteiler, positions[1], {{dm_verteiler.angenommen, Clock::now()}});
    expectAllOrNothing("pass on slip", positions[1], 1);
    EXPECT_FALSE(store.find(dm_verteiler, positions[1]).value()[dm_verteiler.ausgang].isNull());
}

/// Each file of the folder by name, as a reader finds it.
QByteArray folderContent(const QString& folder)
{
    // Name and hash of each file in one text, so a missing, additional or half-written file shows
    // as a difference without its whole content in the message.
    QByteArray content;
    for (const QString& file : desktop::filesIn(folder)) {
        QFile read(file);
        EXPECT_TRUE(read.open(QIODevice::ReadOnly)) << qPrintable(file);
        content += QFileInfo(file).fileName().toUtf8() + ' '
                   + QCryptographicHash::hash(read.readAll(), QCryptographicHash::Sha256).toHex()
                   + '\n';
    }
    return content;
}

QByteArray fileContent(const QString& file)
{
    // A file that is missing gives an empty text. Where an old file existed, this equals neither
    // the old nor the new content, so a gap between removing and replacing is noticed.
    QFile read(file);
    return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
}

TEST_P(CrashTest, WritingADaysSnapshotReplacesTheWholeSetOrNothing)
{
    const QString archive = bystander->pfad(Pfad::Archive);
    const QDate day(2026, 6, 14);
    // Looks the folder up through replacedFolder(), so the check sees the set that a reader would
    // be given even when the kill fell between the steps of the exchange.
    const auto seen = [&] {
        return folderContent(desktop::replacedFolder(snapshotFolder(archive, day)));
    };
    // The first set of a day, and then one that replaces it with another project's plan.
    for (const bool hasOldSet : {false, true}) {
        SCOPED_TRACE(hasOldSet);
        if (hasOldSet) {
            // In the second round the day has a set already. The note is a file that the snapshot
            // does not write itself, and it has to survive the replacement; the further plan makes
            // the new set differ from the old.
            ASSERT_TRUE(saveAuswerteDats(store, archive, day));
            QFile note(snapshotFolder(archive, day) + "/Notiz.txt");
            ASSERT_TRUE(note.open(QIODevice::WriteOnly) && note.write("bleibt") > 0);
            note.close();
            sample.addPlan(Planstatus::Genehmigt, {{sample.denkmal, 3'000_eur}});
        } else {
            sample.addPlan(Planstatus::Genehmigt, {{sample.baufonds, 5'000_eur}});
        }
        // The same snapshot, written without interruption into another folder, gives the content
        // to expect. The folder of the round before is removed first, so none of its files are
        // counted.
        const QString reference = folder() + "/reference";
        desktop::removeFolder(reference);
        ASSERT_TRUE(saveAuswerteDats(store, reference, day));
        if (hasOldSet)
            QFile::copy(snapshotFolder(archive, day) + "/Notiz.txt",
                        snapshotFolder(reference, day) + "/Notiz.txt");

        EXPECT_EQ(expectOldOrNewFiles("snapshot", archive, seen, 4),
                  folderContent(snapshotFolder(reference, day)));
        // After the completed run neither the replaced set nor files of an unfinished one may lie
        // beside the new set.
        EXPECT_FALSE(desktop::folderExists(snapshotFolder(archive, day) + ".old"));
    }
    EXPECT_EQ(desktop::filesIn(archive + "/" + day.toString("yyyyMMdd") + ".part"), QStringList());
}

TEST_P(CrashTest, ReplacingAWorkbookOrAReportLayout)
{
    const QString localFolder = desktop::folderPath(folder() + "/lokal");
    ASSERT_TRUE(desktop::createFolder(exportFolderIn(localFolder)));
    // The older workbook with "alt" is what a kill must leave in place until the one with "neu" is
    // complete.
    ASSERT_TRUE(saveWorkbook(*bystander, localFolder, "alt"));
    const QString workbook = exportFolderIn(localFolder) + "/AWT1_Bau_2026.xlsx";
    ASSERT_TRUE(desktop::fileExists(workbook));
    const QByteArray saved = expectOldOrNewFiles(
        "workbook", localFolder, [&] { return fileContent(workbook); }, 2);
    // A whole zip file, ended by its directory.
    EXPECT_TRUE(saved.startsWith("PK\x03\x04"));
    // A zip file ends with a directory record of 22 bytes that begins with this mark. Finding it
    // no further than 22 bytes from the end shows that the file was not cut off.
    EXPECT_GE(saved.lastIndexOf("PK\x05\x06"), saved.size() - 22);

    const QString layoutFile = QDir(bystander->pfad(Pfad::Reports)).filePath("KRASH.FRX");
    ASSERT_TRUE(report::writeLayout({.title = "Alt"}, layoutFile));
    expectOldOrNewFiles(
        "layout", layoutFile, [&] { return fileContent(layoutFile); }, 2);
    EXPECT_EQ(report::readLayout(layoutFile)->title, "Neu");
}

TEST_P(CrashTest, RenamingAnImageRelinksItsRowsOrLeavesThemWithTheOldName)
{
    const QString pictures = desktop::folderPath(folder() + "/Bilder");
    ASSERT_TRUE(desktop::createFolder(pictures));
    QFile picture(pictures + "alt.png");
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly) && picture.write("Bild") > 0);
    picture.close();
    // Two rows name the same file, so the renaming has to change both or neither.
    for (int row = 0; row < 2; ++row)
        store.insert(images, {{images.imgfile, picture.fileName()}, {images.e2_id, 1}});
    // What each row names, and what a reader finds under that name.
    const auto seen = [&] {
        // Name and content are joined for each row. A row that names a file which is not there
        // yet, or no longer, has nothing after its name and so matches neither state.
        QByteArray rows;
        for (const QString& file :
             store.values(from(images).orderBy({images.lfdnr}), images.imgfile))
            rows += file.toUtf8() + ' ' + fileContent(file) + '\n';
        return rows;
    };
    const QByteArray renamed = expectOldOrNewFiles("rename image", pictures, seen, 5);
    EXPECT_EQ(renamed, QString("%1neu.png Bild\n%1neu.png Bild\n").arg(pictures).toUtf8());
    // The old file must be gone as well, not merely unused by the rows.
    EXPECT_EQ(desktop::filesIn(pictures), QStringList{pictures + "neu.png"});
}

TEST_P(CrashTest, AnImportedImageIsListedOrLeftWhereItWas)
{
    const QString source = bystander->pfad(Pfad::Import);
    const QString target = bystander->pfad(Pfad::Export);
    QFile picture(source + "plan.JPG");
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly) && picture.write("Bild") > 0);
    picture.close();
    // What the workstations list, with what a reader finds there.
    const auto listed = [&] {
        QByteArray rows;
        // The list is kept in the local store of a workstation, so each registered local path is
        // visited. Those without a file or without the table import01 have nothing listed.
        for (const QString& local : bystander->program().values(from(syspfade), syspfade.pfad3)) {
            const Location location = Location::ofLocal(local);
            if (!desktop::fileExists(location.file))
                continue;
            const auto store = Store::open(location, Place::Local);
            if (store->hasTable(import01)) {
                for (const QString& file : store->values(from(import01), import01.imgfile))
                    rows += file.toUtf8() + ' ' + fileContent(file) + '\n';
            }
        }
        return rows;
    };
    // Where the clerk finds the picture: in the list, or else where the camera put it. The
    // source may stay beside a listed copy for a moment, till the next run takes it away.
    const auto seen = [&] {
        // As long as nothing is listed, the picture has to be untouched in the source folder. A
        // picture that was taken from there without being listed would give an empty text, and the
        // test would fail.
        const QByteArray rows = listed();
        return rows.isEmpty() ? folderContent(source) : rows;
    };
    const QByteArray imported = (target + "plan.JPG Bild\n").toUtf8();
    EXPECT_EQ(expectOldOrNewFiles("import images", source, seen, 4), imported);
    EXPECT_EQ(listed(), imported);
    // The completed run also clears away the source that an earlier kill may have left beside the
    // copy.
    EXPECT_EQ(desktop::filesIn(source), QStringList());
    EXPECT_EQ(desktop::filesIn(target), QStringList{target + "plan.JPG"});
}

} // namespace
} // namespace fondara

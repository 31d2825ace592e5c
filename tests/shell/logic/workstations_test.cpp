/*
 * Tests how workstations start, run side by side, leave and crash, and how the data is reorganised
 * at the start. A second workstation is either another object in this process or a real child
 * process, which can be killed without any cleaning up. Parent and child talk in lines: the child
 * reports "running" or its refusal, then waits until the parent writes. The shared tables
 * approtokoll, applstart and semaphore hold the state that is checked, next to the collected
 * message boxes and the activity protocol.
 */
#include "support/site_test.h"

#include "base/clock.h"
#include "financing/tables/bookings.h"
#include "shell/logic/folders.h"
#include "shell/logic/local_folder.h"
#include "shell/logic/reorganisation.h"
#include "shell/logic/semaphores.h"
#include "shell/logic/settings.h"
#include "shell/logic/users.h"
#include "shell/logic/workstations.h"
#include "shell/tables/protocols.h"
#include "shell/tables/workstations.h"
#include "support/child_process.h"

#include <sys/stat.h>

namespace fondara {
namespace {

using namespace db;

/// Starts, takes project 17, and runs until the parent speaks.
CHILD_PROGRAM(runWorkstation)
{
    // The arguments are home folder, name and time, in the order in which process() passes them.
    // Taking over the parent's time keeps dates such as that of the last reorganisation the same
    // in both processes.
    Clock::set(QDateTime::fromString(arguments[2], Qt::ISODate));
    QuietWorkstation own(arguments[0], arguments[1]);
    // A refused start sends its message boxes as the first line, so the parent reads the reason
    // where "running" would otherwise stand.
    if (own.start() != StartResult::Running)
        return tellParent(own.boxes.join('|'));
    // Taken before "running" is reported, so the parent can count on project 17 being held once it
    // has read that line.
    setSemaphore(own, true, projektSemaphore, 17);
    tellParent("running");
    // Blocks until writeLine of the parent. Only then does the orderly log off follow, which a
    // killed child does not reach.
    waitForParent();
    destroySysUser(own);
}

class Workstations : public SiteTest
{
protected:
    std::unique_ptr<ChildProcess> process(const QString& name) const
    {
        // The program is chosen by its name, which has to match the one given to CHILD_PROGRAM.
        return std::make_unique<ChildProcess>(
            "runWorkstation", QStringList{site.home(), name, Clock::now().toString(Qt::ISODate)});
    }

    /// A server notices a lost connection a moment after the process is gone.
    static void kill(ChildProcess& child, App& watcher, int remaining)
    {
        // Returning at once would let the test count a workstation whose connection still seems
        // alive. The ASSERT needs a function that returns nothing, so a timeout is reported as a
        // failure and not as a result.
        child.kill();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return countRunningWorkstations(watcher) == remaining; }));
    }
};
ON_BOTH_ENGINES(Workstations);

TEST_P(Workstations, ANewNetworkUserGetsTheLowestFreeNumber)
{
    const auto program = site.openProgram();
    // Numbers 1, 2 and 4 are taken, which leaves 3 as the lowest gap.
    for (const auto& [number, name] : {std::pair{1, "A"}, {2, " meier"}, {4, "B"}})
        program->insert(approtokoll, {{approtokoll.apnr, number}, {approtokoll.netzinfo, name}});

    // Blanks and case do not count in the network name, so "Meier" gets back row 2 and no new one.
    // With the one row added for schulz the table ends at four.
    EXPECT_EQ(started("Meier")->nApId, 2);
    const auto fresh = started("schulz");
    EXPECT_EQ(fresh->nApId, 3);
    EXPECT_EQ((*workstationRow(*fresh))[approtokoll.netzinfo], "SCHULZ");
    EXPECT_EQ(mainWindowCaption(*fresh), "Fondara      Arbeitsplatz Nr. 3");
    EXPECT_EQ(program->count(approtokoll), 4);
}

TEST_P(Workstations, ASettingsFileThatIsNoFileIsNamedAndTheStartGoesOn)
{
    // A named pipe in its place would keep the workstation waiting for ever.
    const QString ini = QDir(site.home()).filePath("vandra.ini");
    // Has to go first, because mkfifo fails if the name already exists.
    QFile::remove(ini);
    ASSERT_EQ(mkfifo(QFile::encodeName(ini).constData(), 0600), 0);
    // workstation() leaves the start to the test, which can then check its result; started()
    // returns one that is already running.
    const auto anna = workstation("anna");
    EXPECT_EQ(anna->start(), StartResult::Running);
    EXPECT_EQ(anna->boxes, QStringList{QDir::toNativeSeparators(ini)
                                       + " ist keine gewöhnliche Datei und wird nicht gelesen."});
    setApUser(*anna);
}

TEST_P(Workstations, ASecondStartIsRefusedEvenAfterALogOff)
{
    const auto first = started("anna");
    // The same name in other letters leads to the same number 1. The child reports its refusal,
    // and the row of the first workstation must still be logged on afterwards.
    EXPECT_EQ(process("ANNA")->readLine(), "Arbeitsplatz-ID ist schon aktiv:   1");
    EXPECT_TRUE((*workstationRow(*first))[approtokoll.angemldt]);

    // After the log off the first process still runs, and that alone is enough to refuse another
    // start under its number.
    destroySysUser(*first);
    EXPECT_EQ(process("anna")->readLine(), "Arbeitsplatz-ID ist schon aktiv:   1");
}

TEST_P(Workstations, ASecondOneIsCountedUntilItLeaves)
{
    const auto anna = started("anna");
    const auto bernd = process("bernd");
    ASSERT_EQ(bernd->readLine(), "running");
    EXPECT_EQ(getApSumme(*anna), 2);
    // The child took project 17 before it reported, so only that number is refused and 18 is free.
    EXPECT_FALSE(setSemaphore(*anna, true, projektSemaphore, 17));
    EXPECT_TRUE(setSemaphore(*anna, true, projektSemaphore, 18));
    // The child works as user 1. Giving anna another user lets the two refusals be told apart:
    // user 1 is busy over there, user 2 here.
    anna->nUserID = 2;
    EXPECT_FALSE(chkApUser(*anna, 1)) << "works at the other workstation";
    EXPECT_FALSE(chkApUser(*anna, 2)) << "works here";

    bernd->writeLine();
    ASSERT_EQ(bernd->exitCode(), 0);
    // The child has ended, but its connection may linger for a moment, so the count is repeated
    // until it drops.
    EXPECT_TRUE(QTest::qWaitFor([&] { return getApSumme(*anna) == 1; }));
    EXPECT_TRUE(chkApUser(*anna, 1));
    // An orderly leave is recorded as a plain log off and asks for no reorganisation, unlike a
    // killed workstation.
    EXPECT_EQ(anna->activities().back(), "Abmeldung");
    EXPECT_FALSE((*anna->data().first(applstart))[applstart.anfreorg]);
}

TEST_P(Workstations, CountingAtTheStartUnderANumberThatRunsElsewhereGivesNone)
{
    const auto anna = started("anna");
    const auto bernd = process("bernd");
    ASSERT_EQ(bernd->readLine(), "running");
    const auto carl = started("carl");
    // Sets up by hand a state that a normal start does not reach: carl now uses a number under
    // which another process runs.
    carl->nApId = 2; // bernd's

    // With the flag for the start, a clash of the own number gives 0 and a message instead of a
    // count. Anna makes the same call under a number of her own and gets all three.
    EXPECT_EQ(getApSumme(*carl, true), 0);
    EXPECT_EQ(
        carl->boxes,
        QStringList{"Das Programm wurde unter folgender Arbeitsplatz-ID schon gestartet:   2"});
    EXPECT_EQ(getApSumme(*anna, true), 3) << "anna's own number runs nowhere else";
    bernd->writeLine();
    ASSERT_EQ(bernd->exitCode(), 0);
}

TEST_P(Workstations, ALogOffKeepsTheTimeOfTheLogOn)
{
    const QDateTime logOn = Clock::now();
    const auto anna = started("anna");
    // Kept before the log off, so the comparison does not depend on what that does to nUserID.
    const int user = anna->nUserID;
    Clock::set(logOn.addSecs(3600));
    ASSERT_TRUE(destroySysUser(*anna));

    const Row row = *workstationRow(*anna);
    // Only the refresh time moves on by the hour. User and log on time stay in the row, so it
    // still tells who worked there and since when.
    EXPECT_EQ(std::tuple(row[approtokoll.angemldt], row[approtokoll.userid], row[approtokoll.start],
                         row[approtokoll.refresh]),
              std::tuple(false, user, logOn, logOn.addSecs(3600)));
    EXPECT_EQ(anna->activities().back(), "Abmeldung");
}

TEST_P(Workstations, TheActivityProtocolLeavesOutTheLogInDialogAndCutsLongTexts)
{
    const auto anna = started("anna");
    const QStringList before = anna->activities();
    // Three times 19 characters and 13 more make 70, well above the 50 that are kept.
    const QString caption = QString("Kostenfeststellung ").repeated(3) + "mit Verteiler";
    ASSERT_EQ(caption.size(), 70);
    // The name of the log in dialog is left out with trailing blanks too, so of these three calls
    // only the last adds an entry.
    for (const QString& text : {QString("Anmelden"), QString("Anmelden  "), caption})
        anna->refreshApplProt(text);
    EXPECT_EQ(anna->activities().mid(before.size()), QStringList{caption.left(50)});
    const Row last = anna->data().rows(applprot).back();
    EXPECT_EQ(std::tuple(last[applprot.apnr], last[applprot.userid]),
              std::tuple(anna->nApId, anna->nUserID));
}

TEST_P(Workstations, AKilledOneIsLoggedOffByTheNextAndFreesItsProject)
{
    const auto anna = started("anna");
    const auto bernd = process("bernd");
    ASSERT_EQ(bernd->readLine(), "running");
    kill(*bernd, *anna, 1);

    // Counting does more than count: it finds that number 2 is logged on without running, logs it
    // off and names both workstations in the protocol.
    EXPECT_EQ(getApSumme(*anna), 1);
    EXPECT_EQ(anna->activities().back(), "Abmeldung von AP: 2 erzwungen durch AP: 1");
    EXPECT_EQ(anna->program().count(approtokoll, approtokoll.angemldt), 1);
    // Work may have been cut off in the middle, so the next start is asked to reorganise.
    EXPECT_TRUE((*anna->data().first(applstart))[applstart.anfreorg]);
    // Retried, since the lock of the dead process may be freed a little later than its row is
    // logged off.
    EXPECT_TRUE(QTest::qWaitFor([&] { return setSemaphore(*anna, true, projektSemaphore, 17); }));
    EXPECT_EQ(anna->data().count(semaphore), 1) << "the abandoned row is taken over";
}

TEST_P(Workstations, AfterItsOwnCrashAWorkstationReorganises)
{
    // The returned pointer is dropped at the end of this statement, which destroys the workstation
    // while its row still says logged on.
    started("anna"); // ends without logging off
    const auto again = workstation("anna");
    // Each round tries a whole start again, because the old connection may still hold the number
    // at first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return again->start() == StartResult::Running; }));
    // The first three entries come from the start above. Then the workstation logs off its own
    // former self before it reorganises and logs on.
    EXPECT_EQ(again->activities().mid(3),
              QStringList({"Abmeldung von AP: 1 erzwungen durch AP: 1", "Datenreorganisation",
                           "Aktualisierung Regionalstruktur", "Anmeldung"}));
}

TEST_P(Workstations, ASemaphoreIsReleasedOnlyByItsHolder)
{
    const auto anna = started("anna");
    const auto bernd = started("bernd");
    EXPECT_TRUE(setSemaphore(*anna, true, projektSemaphore, 17));
    // Taking it again as the holder succeeds and adds no second row, as the list at the end shows.
    EXPECT_TRUE(setSemaphore(*anna, true, projektSemaphore, 17));
    // Another workstation can neither release it nor take it, and its attempt to release leaves
    // anna's hold intact.
    EXPECT_FALSE(setSemaphore(*bernd, false, projektSemaphore, 17));
    EXPECT_FALSE(setSemaphore(*bernd, true, projektSemaphore, 17));

    EXPECT_TRUE(setSemaphore(*anna, false, projektSemaphore, 17));
    EXPECT_TRUE(setSemaphore(*bernd, true, projektSemaphore, 17));
    // The released row stays with number 0, and bernd's semaphore has a row of its own.
    EXPECT_EQ(anna->data().values(from(semaphore).orderBy({semaphore.lfdnr}), semaphore.apnr),
              std::vector({0, 2}));
}

TEST_P(Workstations, EachKeepsItsFilterPositions)
{
    const auto anna = started("anna");
    // Positions are kept in one text, each as the name followed by the number in eight places. The
    // second value for PROJEKTEV replaces the first where it stands, so the order of the names
    // does not change.
    filterPos(*anna, true, "PROJEKTEV", 12);
    filterPos(*anna, true, "OBJEKTEV", 3);
    filterPos(*anna, true, "PROJEKTEV", 7);
    EXPECT_EQ((*workstationRow(*anna))[approtokoll.filter], "PROJEKTEV       7OBJEKTEV       3");
    EXPECT_EQ(filterPos(*anna, false, "PROJEKTEV"), 7);
    // Bernd has stored nothing, so he gets the default he passes and not anna's 7.
    EXPECT_EQ(filterPos(*started("bernd"), false, "PROJEKTEV", 5), 5);
}

// One row of the decision table: the situation, then what reorganisation() has to return and do.
// The result true means that the program may go on, which it also does where nothing is
// reorganised. A row with maintains set has reorganises set as well, since the maintenance is part
// of a reorganisation.
struct Decision
{
    const char* name;
    bool atStart;
    bool isAlone;
    Assignments state; ///< on top of "reorganised today"
    bool result;
    bool reorganises = false;
    bool maintains = false;
    QString message = {};
};

// Built anew at each call and not a constant, because its dates follow the clock that the fixture
// sets.
std::vector<Decision> decisions()
{
    const Assignment old{applstart.datum, Clock::today().addDays(-1)};
    const Assignment requested{applstart.anfreorg, true};
    const Assignment running{applstart.aktreorg, true};
    const Assignment editing{applstart.aktstru, true};
    // The rows for a lone workstation have to come first, as the other one stays once it is
    // started. With others present no row reorganises; a due or requested one simply lets the
    // start go on, even if a mark is set. Where both marks are set on today's row, the message
    // about the reorganisation wins.
    return {
        {"new day", true, true, {old}, true, true, true},
        {"never before", true, true, {{applstart.datum, QDate()}}, true, true, true},
        {"requested", true, true, {requested}, true, true},
        {"update", true, true, {{applstart.update, true}}, true, true},
        {"interrupted", true, true, {running}, true, true},
        {"structure left open", true, true, {editing}, true, true},
        {"nothing to do", true, true, {}, true},
        {"options", false, true, {old}, true, true},
        {"due, with others", true, false, {old, running}, true},
        {"requested, with others", true, false, {requested, editing}, true},
        {"running elsewhere",
         true,
         false,
         {running, editing},
         false,
         false,
         false,
         "z. Zt. läuft eine Datenreorganisation, der Programmstart wird abgebrochen!"},
        {"structure edited elsewhere",
         true,
         false,
         {editing},
         false,
         false,
         false,
         "z. Zt. läuft eine Bearbeitung der Regionalstruktur,  der Programmstart wird "
         "abgebrochen!!"},
        {"idle, with others", true, false, {}, true},
        {"options, with others",
         false,
         false,
         {},
         false,
         false,
         false,
         "Datenreorganisation nicht möglich, da aktuell weitere Arbeitsplätze angemeldet sind!"},
    };
}

TEST_P(Workstations, TheReorganisationFollowsItsDecisionTable)
{
    const auto anna = started("anna");
    destroySysUser(*anna);
    Store& data = anna->data();
    QStringList steps;
    // Replaces the real steps by ones that note their name or the day they are given, so both
    // their order and their argument show up in the text compared below.
    anna->steps = {[&](App&) { steps << "maintenance"; },
                   [&](App&, QDate day) { steps << day.toString(Qt::ISODate); },
                   [&](App&) { steps << "reports"; }};
    std::unique_ptr<ChildProcess> other;

    for (const Decision& row : decisions()) {
        SCOPED_TRACE(row.name);
        // Started for the first row that needs it and kept to the end of the test.
        if (!row.isAlone && !other) {
            other = process("bernd");
            ASSERT_EQ(other->readLine(), "running");
        }
        // Each case begins with a fresh row dated today, so no flag is left over from the case
        // before. The row is read back after the update to have the exact state before the call.
        data.remove(applstart, Predicate());
        const int key = data.insert(applstart, {{applstart.datum, Clock::today()}});
        if (!row.state.empty())
            data.update(applstart, key, row.state);
        const Row before = *data.find(applstart, key);
        // Clears both lists at once, or boxes and steps of earlier cases would be joined to this
        // one's.
        steps = anna->boxes = {};

        EXPECT_EQ(reorganisation(*anna, row.atStart), row.result);
        EXPECT_EQ(anna->boxes.join('|'), row.message);
        // The day passed on is yesterday, 14 June, also for the row that has no date at all.
        EXPECT_EQ(steps.join(' '), row.maintains     ? "maintenance 2026-06-14 reports"
                                   : row.reorganises ? "reports"
                                                     : "");
        if (row.reorganises) {
            // Success leaves today's date and takes back all four flags, including the one that
            // caused the reorganisation.
            EXPECT_TRUE(data.any(applstart, applstart.datum == Clock::today() && !applstart.aktreorg
                                                && !applstart.aktstru && !applstart.anfreorg
                                                && !applstart.update));
        } else {
            // Without a reorganisation the whole row must be unchanged, so a refused or skipped
            // run leaves the marks of the others alone.
            EXPECT_EQ(*data.find(applstart, key), before);
        }
    }
}

TEST_P(Workstations, AFailingStepIsReportedAndLocksNobodyOut)
{
    const auto anna = workstation("anna");
    // Replaces one step by one that throws; the start must catch it, tell the user and carry on.
    anna->steps.datenpflege = [](App&) { throw std::runtime_error("kaputt"); };
    ASSERT_EQ(anna->start(), StartResult::Running);

    EXPECT_TRUE(anna->boxes.join('|').contains("unvollständig"));
    EXPECT_EQ(anna->program().value(from(errorlog), errorlog.cerrmsg), "kaputt");
    // Anna still runs here. Had the failed reorganisation left its mark set, this start would be
    // refused with the message about one in progress.
    EXPECT_EQ(workstation("bernd")->start(), StartResult::Running);
}

TEST_P(Workstations, TheStartDeletesOnlyTheProgramsOwnWorkFiles)
{
    QString preview;
    {
        const auto anna = started("anna");
        // Only this name comes from localWorkFile. The other two files also lie in the local
        // folder and begin with an underscore, but are named as a user might do it, and they must
        // survive.
        preview = localWorkFile(*anna, "vorschau.pdf");
        for (const QString& file : {preview, anna->pfad(Pfad::Local) + "_Notizen.txt",
                                    anna->pfad(Pfad::Local) + "_Angebot.pdf"})
            ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly)) << qPrintable(file);
        // Logging off and leaving the block both matter: the same name can start again only when
        // this workstation is gone.
        destroySysUser(*anna);
    }
    const auto again = started("anna");
    EXPECT_FALSE(QFile::exists(preview));
    EXPECT_EQ(QDir(again->pfad(Pfad::Local)).entryList({"_*"}, QDir::Files),
              QStringList({"_Angebot.pdf", "_Notizen.txt"}));
}

TEST_P(Workstations, ADamagedStoreStopsTheReorganisationAndNamesItsFile)
{
    if (engine() == Engine::Postgres)
        GTEST_SKIP() << "A server keeps its own files.";
    {
        // The store is closed at the end of this block, before the file is changed behind its
        // back. The 3000 rows make the table fill many pages, so that one near the end can be hit.
        const std::unique_ptr<Store> data = site.openData();
        data->transaction([&] {
            for (int booking = 0; booking < 3000; ++booking)
                data->insert(bpba, {{bpba.titel, "Abschlag"}});
        });
    }
    // A page of the bookings, which the start itself does not read.
    const QString file = Location::dataFile(defaultFolder(Pfad::Data, site.home()));
    QFile damaged(file);
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    constexpr qint64 page = 4096;
    // The division drops any remainder, so the offset is the start of a page, the third from the
    // end. With 100 pages it would be 97 times 4096.
    ASSERT_TRUE(damaged.seek((damaged.size() / page - 3) * page));
    damaged.write(QByteArray(page, '\x5a'));
    damaged.close();

    const auto anna = workstation("anna");
    // Unlike a step that throws, damage to the database stops the start altogether.
    EXPECT_EQ(anna->start(), StartResult::Failed);
    EXPECT_EQ(anna->boxes.value(0), "Die Datenbank " + QDir::toNativeSeparators(file)
                                        + " ist beschädigt. Bitte spielen Sie die letzte "
                                          "Sicherung ein, bevor mit ihr weitergearbeitet wird.");
    // Neither the mark of a running reorganisation nor today's date may remain. Otherwise later
    // starts would be refused, or would take the work as done.
    EXPECT_FALSE(
        anna->data().any(applstart, applstart.aktreorg || applstart.datum == Clock::today()));
}

TEST_P(Workstations, ADamagedStoreThatTheStartReadsIsNamedInGerman)
{
    if (engine() == Engine::Postgres)
        GTEST_SKIP() << "A server keeps its own files.";
    const QString data = Location::dataFile(defaultFolder(Pfad::Data, site.home()));
    const QString program = Location::ofProgram(site.home()).file;
    // Each file is damaged on its own and restored before the next round, so the message has to
    // name the one that is broken.
    for (const QString& file : {data, program}) {
        SCOPED_TRACE(file.toStdString());
        QFile original(file);
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        // The whole file is kept in memory, as the damage covers nearly all of it.
        const QByteArray intact = original.readAll();
        original.close();
        // Every page but the first, which holds the header and the schema.
        constexpr qint64 page = 4096;
        QFile damaged(file);
        ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
        ASSERT_TRUE(damaged.seek(page));
        // Fills everything after the first page and keeps the size, so the file still opens as a
        // database and fails only when its contents are read.
        damaged.write(QByteArray(intact.size() - page, '\x5a'));
        damaged.close();

        const auto anna = workstation("anna");
        EXPECT_EQ(anna->start(), StartResult::Failed);
        EXPECT_EQ(anna->boxes.value(0),
                  "Die Datenbank " + QDir::toNativeSeparators(file)
                      + " ist beschädigt. Bitte spielen Sie die letzte "
                        "Sicherung ein, bevor mit ihr weitergearbeitet wird.");
        // Opening for writing empties the file first, so the copy replaces the damaged bytes
        // completely. A short write counts as a failure and ends the test.
        const auto restore = [&] {
            QFile back(file);
            return back.open(QIODevice::WriteOnly) && back.write(intact) == intact.size();
        };
        ASSERT_TRUE(restore());
    }
}

} // namespace
} // namespace fondara

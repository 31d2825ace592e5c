/*
 * Checks how a workstation finds, guards, cleans and fills its folders, on real files below the
 * test's own folder. Most tests work on one started workstation, anna's, and bring in bernd's as
 * number 2 where two have to be kept apart. The tests at the end need no workstation, since they
 * check plain functions on paths and names.
 */
#include "support/site_test.h"

#include "desktop/files.h"
#include "shell/logic/file_operations.h"
#include "shell/logic/local_folder.h"
#include "shell/logic/paths.h"
#include "shell/logic/regional_tree.h"
#include "shell/logic/settings.h"
#include "shell/tables/protocols.h"
#include "shell/tables/settings.h"
#include "shell/tables/workstations.h"

#include <QScopeGuard>

#include <sys/stat.h>

namespace fondara {
namespace {

using namespace db;

void write(const QString& path, const QByteArray& content = "x")
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

class Folders : public SiteTest
{
protected:
    std::unique_ptr<QuietWorkstation> app = started("anna");
};
ON_SQLITE(Folders);

TEST_P(Folders, ImplausiblePathsAreNotStoredAndStopTheStart)
{
    const Row client = initPfadFile(*app);
    EXPECT_EQ(client[syspfade.mandant], "Standardmandant");
    EXPECT_EQ(client[syspfade.pfad3], site.home() + "/LOCAL/AP1/");

    // The numbers are positions in the array, counted from 0, so 2 is the local folder stored as
    // pfad3. It may match neither of the first two, and the first may not match the fifth.
    for (const auto& [changed, source] : {std::pair{2, 0}, {2, 1}, {0, 4}}) {
        Pfade pfade = app->aPfade;
        pfade[changed] = pfade[source];
        EXPECT_FALSE(plausibilitaetPfade(*app, client.key(), pfade));
    }
    // A refused choice must not have reached the stored row either.
    EXPECT_EQ(initPfadFile(*app), client);

    app->program().insert(syspfade, {{syspfade.apnr, 2}, {syspfade.pfad1, folder()}});
    const auto bernd = workstation("bernd");
    EXPECT_EQ(bernd->start(), StartResult::Failed);
    EXPECT_TRUE(bernd->wasAskedForPaths);
}

TEST_P(Folders, ADamagedLocalStoreIsReplacedButADamagedDatabaseStopsTheStart)
{
    // Asked for while the workstation still runs; it is then ended so that its store is closed
    // before the file is overwritten.
    const QString local = Location::ofLocal(app->pfad(Pfad::Local)).file;
    app.reset();
    // Bytes that are no database at all: the local store can be built anew from nothing, whereas
    // the data file below cannot and has to stop the start.
    write(local, QByteArray(5000, 'x'));
    EXPECT_TRUE(started("anna")->local().any(objtree));

    write(site.dataLocation().file, QByteArray(5000, 'x'));
    const auto again = workstation("anna");
    EXPECT_EQ(again->start(), StartResult::Failed);
    EXPECT_TRUE(again->boxes.join('|').contains("mawrit.dbc"));
}

// Outside the program folder, the local folder holds a clerk's letters and exports alone: whatever
// his umask, it and what the workstation makes there are his. Below it, the group's modes hold.
TEST_P(Folders, ALocalFolderOutsideTheProgramFolderIsTheUsersAlone)
{
    const mode_t usual = umask(022);
    // The umask belongs to the whole process, so it is put back even when an assertion leaves the
    // test early.
    const auto restore = qScopeGuard([&] { umask(usual); });
    const auto modeOf = [](const QString& file) {
        struct stat status
        {};
        // A file that cannot be examined gives 0, which matches none of the expected modes.
        return stat(QFile::encodeName(file).constData(), &status) == 0 ? status.st_mode & 0777 : 0u;
    };
    const QString outside = folder() + "/Arbeitsplatz/lokal/";
    const QString chosen = folder() + "/Arbeitsplatz/gewählt/";
    ASSERT_TRUE(QDir().mkpath(outside));
    // Opened to everyone on purpose: the start has to narrow an existing folder to 0700, not
    // merely create new ones that way.
    ASSERT_EQ(chmod(QFile::encodeName(outside).constData(), 0755), 0);
    app->program().update(syspfade, syspfade.apnr == 1, {{syspfade.pfad3, outside}});
    // Ended and started again because the changed path is taken up at the start.
    app.reset();
    app = started("anna");
    ASSERT_EQ(app->pfad(Pfad::Local), outside);

    const auto isUsersAlone = [&](const QString& local) {
        // Under a umask of 022 a plain new folder would get 0755 and a plain new file 0644, so
        // 0700 and 0600 have to be set deliberately.
        EXPECT_EQ(modeOf(local), 0700u);
        ASSERT_TRUE(succeeded(createDir(*app, local + "Excel-Auswertung")));
        EXPECT_EQ(modeOf(local + "Excel-Auswertung"), 0700u);
        ASSERT_FALSE(desktop::writeWholeFile(local + "Excel-Auswertung/Brief.docx", "PK"));
        EXPECT_EQ(modeOf(local + "Excel-Auswertung/Brief.docx"), 0600u);
    };
    isUsersAlone(outside);
    // The pattern also takes in files that the database keeps beside its own under a longer name.
    for (const QString& file : desktop::filesIn(outside, "local.db*"))
        EXPECT_EQ(modeOf(file), 0600u) << qPrintable(file);

    // A folder chosen under Extras, Systempfade is kept so at once.
    Pfade pfade = app->aPfade;
    pfade[2] = chosen;
    ASSERT_TRUE(plausibilitaetPfade(*app, initPfadFile(*app).key(), pfade));
    isUsersAlone(chosen);

    // The usual one below the program folder keeps the modes that the umask leaves.
    const QString below = site.home() + "/LOCAL/AP2/";
    EXPECT_EQ(started("bernd")->pfad(Pfad::Local), below);
    // 0777 without the bits of 022 leaves 0755, so here nothing is narrowed.
    EXPECT_EQ(modeOf(below), 0755u);
}

TEST_P(Folders, CleaningUpHitsOnlyTheNamedWorkstation)
{
    const auto bernd = started("bernd");
    ensureAppStruktur(*bernd);
    // No workstation 7 has a folder here, so there is nothing to clear and the answer is no.
    EXPECT_FALSE(clearLokDir(*app, 7));
    EXPECT_TRUE(clearLokDir(*app, 2));
    EXPECT_FALSE(bernd->local().hasTable(objtree));
    EXPECT_TRUE(app->local().any(objtree));
    ensureAppStruktur(*bernd);
    EXPECT_TRUE(bernd->local().any(objtree));

    // Just a whole folder name counts: MAP1 and AP10 merely contain the number. Of the two that
    // match, the last is replaced and keeps its lower case.
    app->aPfade[2] = "/AP1/MAP1/ap1/AP10/";
    EXPECT_EQ(localFolderOf(*app, 7), "/AP1/MAP1/ap7/AP10/");
    app->aPfade[2] = "/lokal/";
    EXPECT_EQ(localFolderOf(*app, 7), "");
}

TEST_P(Folders, FolderOperationsTellWhatHappened)
{
    const QString one = folder() + "/one";
    const QString two = folder() + "/two";
    EXPECT_EQ(createDir(*app, " "), DirResult::NoName);
    // The source does not exist, yet the call succeeds and the target is there afterwards, as the
    // next line shows.
    EXPECT_EQ(renameDir(*app, two, one), DirResult::Done);
    EXPECT_EQ(createDir(*app, one + '/'), DirResult::NothingToDo);
    write(one + "/file");
    // The target would lie below a plain file, where no folder can be made.
    EXPECT_EQ(renameDir(*app, two, one + "/file/below"), DirResult::Failed);
    EXPECT_EQ(app->notices.back(), "Das Verzeichnis konnte nicht angelegt werden!");
    EXPECT_EQ(renameDir(*app, one, two), DirResult::Done);

    EXPECT_EQ(renameFile(*app, two + "/none", two + "/new"), RenameResult::ReadOnly);
    // Names that differ in case alone count as the same, so nothing is renamed.
    EXPECT_EQ(renameFile(*app, two + "/file", two + "/FILE"), RenameResult::SameName);
    EXPECT_EQ(renameFile(*app, two + "/file", two + "/new"), RenameResult::Done);

    app->answer = Answer::No;
    EXPECT_EQ(removeDir(*app, two), DirResult::Failed);
    EXPECT_FALSE(isDirEmpty(two));
    // Removes without asking, so the No that still stands as the answer has no effect.
    EXPECT_EQ(removeDir(*app, two, Verbose::No), DirResult::Done);
    EXPECT_FALSE(checkZielDir(*app, site.home() + "/DATA"));
    EXPECT_TRUE(checkZielDir(*app, app->pfad(Pfad::Export)));
}

TEST_P(Folders, ImportedImagesNeverOverwrite)
{
    const QString source = app->pfad(Pfad::Import);
    const QString target = app->pfad(Pfad::Export);
    write(source + "plan.JPG", QByteArray(2500, 'x'));
    write(source + "plan.jpeg");
    // The name is already taken by a file of one byte, so the import has to choose another and
    // leave this one as it is.
    write(target + "plan.JPG");
    importImages(*app);

    EXPECT_EQ(desktop::filesIn(source), QStringList{source + "plan.jpeg"});
    EXPECT_EQ(QFileInfo(target + "plan.JPG").size(), 1);
    // The new name adds the workstation and the time, and the 2500 bytes are recorded as 2
    // thousand.
    EXPECT_EQ(app->local().one(from(import01), import01.imgfile, import01.groesse),
              std::tuple(target + "plan_AP01_20260615100000.JPG", 2));
}

TEST_P(Folders, ProgramsAreListedUpToTheFirstOddFileType)
{
    const QString viewer = folder() + "/viewer";
    write(viewer);
    app->data().update(sysparam, Predicate(), {{sysparam.staext, "pdf; doc;jpeg;xls"}});
    storeExternalPrograms(*app, {{"PDF", viewer}, {"DOC", viewer + "-gone"}});
    // The list ends at jpeg with its four letters, so xls behind it is lost. DOC stays, but with
    // an empty path, since its program does not exist.
    EXPECT_EQ(prfAPExtProg(*app), std::vector<ExternalProgram>({{"PDF", viewer}, {"DOC", ""}}));
}

TEST(FolderChoices, KeepTheLocalFolderApartFromTheDataAndClientFolders)
{
    Pfade pfade;
    // All folders start out different, so a refusal can come just from the pair being tested.
    for (int number = 1; number <= int(pfade.size()); ++number)
        pfade.at(number - 1) = "/srv/fondara/folder" + QString::number(number) + '/';
    constexpr auto data =
        "Der allgemeine Datenpfad und der lokale Datenpfad dürfen nicht gleich sein!";
    constexpr auto client = "Der Mandantenpfad und der lokale Datenpfad dürfen nicht gleich sein!";
    constexpr auto local = "Der allg. Datenpfad bzw. der Mandantenpfad und der lokale Datenpfad "
                           "dürfen nicht gleich sein!";
    const struct
    {
        Pfad chosenFor;
        Pfad sameAs;
        QString refusal; ///< empty where the choice is taken
    } cases[] = {
        {Pfad::Data, Pfad::Local, data},  {Pfad::Client, Pfad::Local, client},
        {Pfad::Local, Pfad::Data, local}, {Pfad::Local, Pfad::Client, local},
        {Pfad::Data, Pfad::Client, {}},   {Pfad::Reports, Pfad::Local, {}},
    };
    for (const auto& c : cases) {
        // The enumerators count from 1 and the array from 0.
        const QString folder = pfade.at(size_t(c.sameAs) - 1);
        const Outcome outcome = checkFolderChoice(pfade, c.chosenFor, folder);
        EXPECT_EQ(outcome.message(), c.refusal) << int(c.chosenFor) << " as " << int(c.sameAs);
    }
}

TEST(FileNames, AreTidied)
{
    // Outer blanks go, and a run such as the colon and blank before A becomes a single underscore.
    EXPECT_EQ(konvFileString(" Auswertung 1.2: A<B> "), "Auswertung_1_2_A_B_");
    EXPECT_EQ(konvFileString("2025/26\\x"), "2025_26_x");
    // The literal is split because the f would otherwise be read as a further digit of the hex
    // escape.
    EXPECT_EQ(konvFileString("a*b?c|d\te\x01"
                             "f"),
              "a_b_c_d_e_f");
    EXPECT_EQ(checkPfadStr(R"( C:\a\\b\ )"), R"(C:\a\b)");
    // The leading pair of backslashes marks a server path and must survive, while a doubled one
    // further on shrinks to one.
    EXPECT_EQ(checkPfadStr(R"(\\server\a\)"), R"(\\server\a)");
}

} // namespace
} // namespace fondara

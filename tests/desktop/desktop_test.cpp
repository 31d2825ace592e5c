/*
 * Checks the desktop helpers for ini files, saving, copying, path comparison, permissions and
 * program starts against real files, and the typing of a secret against a pseudo-terminal. File
 * tests share a fixture that gives each of them a temporary folder of its own; they put input
 * there, call the helper and compare what is on disk afterwards. Umask, current folder, PATH and
 * launcher belong to the whole process, so tests that change them put them back through scope
 * guards, even when an assertion leaves early. The terminal test runs its body in a child process,
 * which reports line by line, and the parent must read those lines in the same order.
 */
#include "desktop/files.h"
#include "desktop/ini_file.h"
#include "desktop/launch.h"
#include "desktop/terminal.h"
#include "support/child_process.h"
#include "support/engines.h"
#include "support/full_disk.h"

#include <QScopeGuard>
#include <QStringEncoder>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <pty.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fondara::desktop {
namespace {

// GoogleTest builds a new fixture for each test, so names such as vandra.ini can be reused without
// one test seeing another's files. The folder goes when the fixture is destroyed, after the locals
// of the test body.
class DesktopTest : public testing::Test
{
protected:
    QString path(const QString& name) const { return m_folder.filePath(name); }

    // Creates the file or truncates an old one, and stores the bytes as given. The QFile is closed
    // on return, so the content is on disk before the caller uses the returned path.
    QString write(const QString& name, const QByteArray& content = {}) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }
    // A missing file reads as an empty string, so a comparison with "" cannot tell the two apart.
    // Bytes that are not valid UTF-8 are lost in decoding; tests about encodings compare bytes()
    // instead.
    QString read(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    QByteArray bytes(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Folders and names that begin with a dot are not listed.
    QStringList names() const { return QDir(m_folder.path()).entryList(QDir::Files); }

private:
    QTemporaryDir m_folder;
};

TEST_F(DesktopTest, AnIniFileKeepsWhatPeopleWroteIntoIt)
{
    // Written by hand on two machines: a line in Latin-1 beside lines in UTF-8, and Windows's line
    // ends. Each line is read in its own encoding, and what the program did not change goes back
    // byte for byte.
    const IniFile ini(write("a.ini", "; B\xfcro 2\r\n[Defaults AP]\r\nApInfo = a, b=c\r\n"
                                     "Ort=Gemeindeb\xc3\xbcro\r\nName=M\xfcller\r\n\r\n"
                                     "[defaults ap 3]\r\napuserid=4\r\n"));
    // Section and key match whatever their case, blanks around the first "=" are dropped, and a
    // later "=" belongs to the value.
    EXPECT_EQ(ini.read("Defaults AP", "APINFO"), "a, b=c");
    EXPECT_EQ(ini.read("Defaults AP", "Ort"), "Gemeindebüro");
    EXPECT_EQ(ini.read("Defaults AP", "Name"), "Müller");
    EXPECT_EQ(ini.read("Defaults AP 3", "APUserId"), "4");
    // The key stands only in [defaults ap 3]; a lookup does not stray into another section, so the
    // default comes back.
    EXPECT_EQ(ini.read("Defaults AP", "APUserId", "1"), "1");

    // Three ways a write can go. A new key follows the last filled line of its section, ahead of
    // the blank line. A key that is there is replaced in place and takes the caller's spelling, so
    // apuserid=4 becomes APUserId=8. A missing section is appended. The line break in the last
    // value becomes a blank; otherwise "[Neu]" would begin a section of its own.
    EXPECT_TRUE(ini.write("Defaults AP", "APUserId", "7"));
    EXPECT_TRUE(ini.write("Defaults AP 3", "APUserId", "8"));
    EXPECT_TRUE(ini.write("Defaults AP 4", "APPcName", "PC\n[Neu] Büro"));
    EXPECT_EQ(bytes("a.ini"), "; B\xfcro 2\r\n[Defaults AP]\r\nApInfo = a, b=c\r\n"
                              "Ort=Gemeindeb\xc3\xbcro\r\nName=M\xfcller\r\nAPUserId=7\r\n\r\n"
                              "[defaults ap 3]\r\nAPUserId=8\r\n[Defaults AP 4]\r\n"
                              "APPcName=PC [Neu] B\xc3\xbcro\r\n");

    // A missing file is created, with plain LF ends; a missing folder is not, and the write
    // reports failure.
    EXPECT_TRUE(IniFile(path("neu.ini")).write("A", "b", "c"));
    EXPECT_EQ(read("neu.ini"), "[A]\nb=c\n");
    EXPECT_FALSE(IniFile(path("fehlt/neu.ini")).write("A", "b", "c"));
}

TEST_F(DesktopTest, AnIniFileKeepsItsEncodingAndItsLineEnds)
{
    const auto utf16 = [](QStringConverter::Encoding encoding, const QString& text) {
        return QByteArray(QStringEncoder(encoding, QStringConverter::Flag::WriteBom)(text));
    };
    // Only the CR case already has a section A, so there the new key lands before [Pfade]; the
    // others gain [A] at the end. Where the last line had no line end, the changed line gets one
    // because more follows, and the new last line goes without, so "neu=1" closes the file bare.
    // The mark of UTF-8 stands directly before "[Pfade]" and must not hide that section.
    const struct
    {
        const char* file;
        QByteArray before;
        QString archiv;
        QByteArray after; ///< with Archiv changed, and "neu" added to section A
    } cases[] = {
        // As old Macs wrote them: lone CRs.
        {"CR", "[A]\rb=alt\r[Pfade]\rArchiv=X:\\Archiv\r", "X:\\Archiv",
         "[A]\rb=alt\rneu=1\r[Pfade]\rArchiv=Y:\\Archiv\r"},
        {"no final line end", "[Pfade]\r\nArchiv=X:\\Archiv", "X:\\Archiv",
         "[Pfade]\r\nArchiv=Y:\\Archiv\r\n[A]\r\nneu=1"},
        {"a mark of UTF-8", "\xef\xbb\xbf[Pfade]\nArchiv=X:\\Archiv\n", "X:\\Archiv",
         "\xef\xbb\xbf[Pfade]\nArchiv=Y:\\Archiv\n[A]\nneu=1\n"},
        // As Windows's editor saves "Unicode".
        {"UTF-16", utf16(QStringConverter::Utf16LE, "[Pfade]\r\nArchiv=X:\\Büro\r\n"), "X:\\Büro",
         utf16(QStringConverter::Utf16LE, "[Pfade]\r\nArchiv=Y:\\Archiv\r\n[A]\r\nneu=1\r\n")},
        {"UTF-16 big-endian", utf16(QStringConverter::Utf16BE, "[Pfade]\nArchiv=X:\\Büro"),
         "X:\\Büro", utf16(QStringConverter::Utf16BE, "[Pfade]\nArchiv=Y:\\Archiv\n[A]\nneu=1")},
    };
    // One IniFile object does both writes and then reads again, so it must see its own changes and
    // not what it may have read first.
    for (const auto& [kind, before, archiv, after] : cases) {
        SCOPED_TRACE(kind);
        const IniFile ini(write("vandra.ini", before));
        EXPECT_EQ(ini.read("Pfade", "Archiv"), archiv);
        EXPECT_TRUE(ini.write("Pfade", "Archiv", "Y:\\Archiv"));
        EXPECT_TRUE(ini.write("A", "neu", "1"));
        EXPECT_EQ(bytes("vandra.ini"), after);
        EXPECT_EQ(ini.read("Pfade", "Archiv"), "Y:\\Archiv");
    }
    // Without its mark, UTF-16 is not told from other bytes: the file is left as it is.
    const QByteArray unmarked = utf16(QStringConverter::Utf16LE, "[Pfade]\nArchiv=X:").mid(2);
    // Reading falls back to the default without an error, so problem() is what tells a caller why;
    // writing must refuse, or it would mix encodings in the file.
    const IniFile ini(write("vandra.ini", unmarked));
    EXPECT_EQ(ini.read("Pfade", "Archiv", "leer"), "leer");
    EXPECT_FALSE(ini.write("Pfade", "Archiv", "Y:"));
    EXPECT_EQ(bytes("vandra.ini"), unmarked);
    EXPECT_EQ(ini.problem(), QDir::toNativeSeparators(path("vandra.ini"))
                                 + " ist keine Textdatei, die dieses Programm liest, und bleibt, "
                                   "wie sie ist.");
}

TEST_F(DesktopTest, WhatIsNoRegularFileIsNeitherReadNorWritten)
{
    // A named pipe would keep a reader waiting for a writer that never comes.
    const QString pipe = path("vandra.ini");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const IniFile ini(pipe);
    EXPECT_EQ(ini.read("A", "b", "c"), "c");
    EXPECT_FALSE(ini.write("A", "b", "c"));
    EXPECT_EQ(ini.problem(), QDir::toNativeSeparators(pipe)
                                 + " ist keine gewöhnliche Datei und wird nicht gelesen.");
    // The message is the same from both places. A missing file counts as no problem, which fits
    // with write() being able to create it.
    EXPECT_EQ(notAFile(pipe), ini.problem());
    EXPECT_EQ(notAFile(write("a.ini")), std::nullopt);
    EXPECT_EQ(notAFile(path("fehlt.ini")), std::nullopt);
    EXPECT_EQ(IniFile(path("fehlt.ini")).problem(), std::nullopt);
}

TEST_F(DesktopTest, AFileThatTheDiskCannotHoldLeavesTheOldOneAndIsNotTakenForSaved)
{
    // 5012 bytes in all: more than the 4096 of the ini case even before "neu=b" is added.
    const QByteArray old = "[Alt]\nwert=" + QByteArray(5000, 'a') + '\n';
    const struct
    {
        const char* writer;
        qint64 room;
        // Returns true when the save claims success. writeWholeFile yields something that tests
        // true on failure, hence the "!", while IniFile::write yields true on success.
        std::function<bool(const QString&)> save;
    } cases[] = {
        // Smaller than Qt's buffer, so that the last write is the one that fails.
        {"a small file", 4096,
         [](const QString& file) { return !writeWholeFile(file, QByteArray(4929, 'b')); }},
        {"a large file", 40'000,
         [](const QString& file) { return !writeWholeFile(file, QByteArray(50'000, 'b')); }},
        {"an ini file", 4096,
         [](const QString& file) { return IniFile(file).write("Alt", "neu", "b"); }},
    };
    for (const auto& writing : cases) {
        SCOPED_TRACE(writing.writer);
        // Written before the disk is made full, since this helper has to succeed.
        const QString file = write("vandra.ini", old);
        // Starts as true so that a save that never assigned it would fail the test. The result is
        // carried out of the block, and the checks run after the FullDisk is gone.
        bool saved = true;
        {
            const FullDisk disk(writing.room);
            saved = writing.save(file);
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(read("vandra.ini").toUtf8(), old);
        // No partly written file stays beside the old one under a visible name.
        EXPECT_EQ(names(), QStringList{"vandra.ini"});
    }
    // With room again, the same saves go through.
    EXPECT_FALSE(writeWholeFile(path("vandra.ini"), QByteArray(4929, 'b')));
    EXPECT_EQ(read("vandra.ini").size(), 4929);
    {
        // The 4929 bytes do not fit into 4096: the copy must fail and leave no shortened kopie.ini
        // behind.
        const FullDisk disk(4096);
        EXPECT_FALSE(copyFile(path("vandra.ini"), path("kopie.ini")));
    }
    EXPECT_EQ(names(), QStringList{"vandra.ini"});
}

TEST_F(DesktopTest, ASecondNameIsOneFileWithTheFirstAndNeverTakesAnotherOnesPlace)
{
    const QString file = write("alt.png", "Bild");
    write("anders.png", "Bild");
    // The target exists, with the very same content; it is refused all the same and stays a file
    // of its own.
    EXPECT_FALSE(addFileName(file, path("anders.png")));
    EXPECT_FALSE(addFileName(path("fehlt.png"), path("neu.png")));
    ASSERT_TRUE(addFileName(file, path("neu.png")));
    EXPECT_EQ(read("neu.png"), "Bild");
    EXPECT_EQ(read("anders.png"), "Bild");

    // What counts is that two different names lead to one file, not that the contents are equal:
    // anders.png also holds "Bild" and is refused below.
    EXPECT_TRUE(isSecondName(file, path("neu.png")));
    // Removing the other name of these would remove the file itself, or another one.
    for (const QString& other : {file, path("./alt.png"), path("anders.png"), path("fehlt.png")})
        EXPECT_FALSE(isSecondName(file, other)) << qPrintable(other);
}

TEST_F(DesktopTest, FilesAreRemovedByMaskAndNeverFromAFolderWithoutAName)
{
    for (const char* name : {"_a.DBF", "_b", "c.dbf", "[c].txt", ".d"})
        write(name);
    ASSERT_TRUE(createFolder(path("_unten/tief")));
    // The old folder is captured when the guard is made, so this line must come before setCurrent.
    const auto back = qScopeGuard([before = QDir::currentPath()] { QDir::setCurrent(before); });
    QDir::setCurrent(path(""));

    // Masks ignore case, so "*.dbf" finds _a.DBF. Brackets stand for themselves: "[c].*" finds
    // "[c].txt" and not c.dbf.
    EXPECT_EQ(filesIn(path(""), "*.dbf"), QStringList({path("_a.DBF"), path("c.dbf")}));
    EXPECT_EQ(filesIn(path(""), "[c].*"), QStringList{path("[c].txt")});
    // The current folder is the test's own here, so if an empty name were taken for it, the files
    // expected below would be missing.
    removeFiles("");
    // "_*.*" also takes "_b", which has no dot, but not the folder _unten. The list that comes
    // back is empty although two files went, so it does not name what was removed.
    EXPECT_EQ(removeFiles(path(""), "_*.*"), QStringList());
    EXPECT_EQ(filesIn(path("")), QStringList({path(".d"), path("[c].txt"), path("c.dbf")}));
    EXPECT_TRUE(folderExists(path("_unten/tief")));
}

TEST_F(DesktopTest, PathsAreComparedByWhatTheyName)
{
    // Blanks at the ends go, doubled slashes become one and a closing slash is added. A blank name
    // stays empty and does not turn into "/", the root.
    EXPECT_EQ(folderPath(" /Daten//Bau/ "), "/Daten/Bau/");
    EXPECT_EQ(folderPath("  "), "");
    createFolder(path("DATA"));
    QFile::link(path("DATA"), path("Verweis"));
    // Links and ".." are resolved before comparing, and the closing slash does not matter. The
    // next line shows that this holds for a folder that does not exist, too.
    EXPECT_TRUE(isSamePath(path("DATA/"), path("Verweis")));
    EXPECT_TRUE(isSamePath(path("neu/"), path("DATA/../neu")));
    EXPECT_FALSE(isSamePath(path("neu"), path("alt")));
    EXPECT_FALSE(isSamePath("", QDir::currentPath()));
}

// A clerk's own folder on his workstation holds his letters and exports: what is made in it is
// his alone, whatever the umask, while elsewhere the umask decides.
TEST_F(DesktopTest, WhatIsMadeInAFolderKeptToItsOwnerIsHisAlone)
{
    // umask() sets the new value and returns the old one. With 022, folders come out as 0777 less
    // 022 = 0755 and files as 0666 less 022 = 0644, the numbers expected for "geteilt" below.
    const mode_t usual = umask(022);
    const auto restore = qScopeGuard([&] { umask(usual); });
    // Gives the permission bits without the file type, and 0 for a missing file, which matches
    // none of the expected modes.
    const auto modeOf = [](const QString& file) {
        struct stat status
        {};
        return lstat(QFile::encodeName(file).constData(), &status) == 0 ? status.st_mode & 07777
                                                                        : 0u;
    };
    ASSERT_TRUE(createFolder(path("lokal")) && createFolder(path("geteilt")));
    ASSERT_TRUE(keepToOwner(path("lokal")));
    ASSERT_TRUE(QFile::link(path("lokal"), path("verweis")));
    EXPECT_EQ(modeOf(path("lokal")), 0700u);

    const QString source = write("vorlage.docx", "Brief");
    for (const auto& [folder, folderMode, fileMode] : {std::tuple{"lokal", 0700u, 0600u},
                                                       {"verweis", 0700u, 0600u},
                                                       {"geteilt", 0755u, 0644u}}) {
        // Through the link, as a folder of its own.
        const QString top = path(folder) + '/' + folder;
        // Neither this folder nor its parent exists yet, so createFolder makes two levels, and
        // both are checked. For "verweis" they land inside "lokal", reached through the link.
        const QString base = top + "/2026";
        SCOPED_TRACE(folder);
        ASSERT_TRUE(createFolder(base));
        EXPECT_EQ(modeOf(base), folderMode);
        EXPECT_EQ(modeOf(QFileInfo(base).path()), folderMode);
        ASSERT_TRUE(createEmptyFile(base + "/local.db"));
        // False means that the file was written, as nothing was returned to complain about.
        ASSERT_FALSE(writeWholeFile(base + "/Alphaliste.xlsx", "PK"));
        ASSERT_TRUE(copyFile(source, base + "/Brief.docx"));
        // Made by plain QFile, so it has 0644 even in the private folder; replaceFile has to
        // narrow it to 0600 while giving it its new name.
        write(QString(folder) + '/' + folder + "/teil", "PK");
        ASSERT_TRUE(replaceFile(top + "/teil", base + "/Schluss.docx"));
        for (const char* name : {"local.db", "Alphaliste.xlsx", "Brief.docx", "Schluss.docx"})
            EXPECT_EQ(modeOf(base + '/' + name), fileMode) << name;
    }
    // A file that was there is written anew for its owner alone, too.
    const QString old = write("lokal/alt.pdf", "alt");
    // Mode 0604 lets others read the file. Rewriting must not carry that over from the old file.
    ASSERT_TRUE(
        QFile::setPermissions(old, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    ASSERT_FALSE(writeWholeFile(old, "neu"));
    EXPECT_EQ(modeOf(old), 0600u);
}

TEST_F(DesktopTest, WhatIsMissingHasNeitherAttributesNorSpace)
{
    const QString file = write("bild.png");
    // True comes first, so the file ends up writable again.
    for (const bool readOnly : {true, false}) {
        EXPECT_TRUE(setReadOnly(file, readOnly));
        EXPECT_EQ(isReadOnly(file), readOnly);
    }
    EXPECT_FALSE(setReadOnly(path("fehlt"), true));
    // value_or(0) turns a missing answer into a failed comparison instead of an exception.
    EXPECT_GT(freeSpace(path("")).value_or(0), 0);
    EXPECT_FALSE(freeSpace(path("fehlt")));
}

TEST_F(DesktopTest, AFileReachesItsProgramAsOneArgument)
{
    // The shell script logs how many arguments it got and the first of them. As /bin/sh runs it by
    // its path, $0 is that path and the log becomes zeige.log.
    const QString program = write("zeige", "echo \"$# $1\" > \"$0.log\"\n");
    // Blanks, quotes, ";", "&" and "$(false)" would each split or change the name if a shell read
    // it on the way; the log then would not be "1 " and the exact path.
    const QString file = write("-Plan $(false); 'a' & b.pdf");

    ASSERT_TRUE(startProgram("/bin/sh", {program, file}));
    // The program runs on its own after the start, so the test polls. It waits for the content,
    // not for the file, because the shell creates the log empty before echo fills it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return read("zeige.log") == "1 " + file + '\n'; }, 60'000));
    EXPECT_FALSE(openFile(file, path("fehlt")));

    QStringList started;
    // Records starts instead of making them, so nothing opens on the desktop. The guard below
    // removes it before the captured list goes out of scope.
    setLauncher([&](const QString& name, const QStringList& arguments) {
        started << name << arguments;
        return true;
    });
    const auto restore = qScopeGuard([] { setLauncher({}); });
    EXPECT_TRUE(openFile(QDir::current().relativeFilePath(file)));
    EXPECT_FALSE(openFile(path("fehlt.pdf")));
    EXPECT_FALSE(openAddress("file:///bin/sh"));
    // One start in total: the missing file and the file: address were turned down before the
    // launcher was asked. The relative path arrives as an absolute one.
    EXPECT_EQ(started, QStringList({"xdg-open", file}));
}

// A program that vandra.ini names is never one that somebody put into the folder that the
// workstation happened to be started in.
TEST_F(DesktopTest, AProgramIsFoundOnlyByAnAbsolutePathOrAnAbsoluteSearchFolder)
{
    const auto executable = [&](const QString& name) {
        const QString file = write(name, "#!/bin/sh\n");
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return file;
    };
    createFolder(path("archiv"));
    createFolder(path("bin"));
    createFolder(path("start"));
    for (const char* name : {"start/x", "archiv/x", "start/lowriter"})
        executable(name);
    // The one program in a folder that PATH names absolutely; the three above are decoys beside
    // it.
    const QString installed = executable("bin/localc");

    const QString before = QDir::currentPath();
    const QByteArray searchPath = qgetenv("PATH");
    const auto restore = qScopeGuard([&] {
        QDir::setCurrent(before);
        qputenv("PATH", searchPath);
    });
    ASSERT_TRUE(QDir::setCurrent(path("start")));
    // Three entries: ".", an empty one, which on Unix also means the current folder, and bin. The
    // current folder is "start", so a lookup that honoured the first two would find x and lowriter
    // there.
    qputenv("PATH", ".::" + QFile::encodeName(path("bin")));
    // An empty result means not found. "./x" and "../archiv/x" exist and can be run, yet are
    // refused as relative; the same archiv/x is accepted by its absolute path, though PATH does
    // not name its folder. Blanks around a name are ignored, and a folder is no program.
    for (const auto& [named, found] : std::initializer_list<std::pair<QString, QString>>{
             {"./x", {}},
             {"../archiv/x", {}},
             {"x", {}},
             {"lowriter", {}},
             {" localc ", installed},
             {installed, installed},
             {path("archiv/x"), path("archiv/x")},
             {path("archiv/fehlt"), {}},
             {path("archiv"), {}},
         })
        EXPECT_EQ(findProgram(named), found) << qPrintable(named);
    qputenv("PATH", ".");
    EXPECT_EQ(findProgram("lowriter"), "");
}

// Runs in its own process because it replaces standard input and standard error. "keyboard" is the
// end on which the user types and sees the screen, "terminal" the end that readSecret works with.
CHILD_PROGRAM(typeASecret)
{
    int keyboard = 0;
    int terminal = 0;
    if (openpty(&keyboard, &terminal, nullptr, nullptr, nullptr) != 0)
        throw std::runtime_error("There is no pseudo-terminal.");
    dup2(terminal, STDIN_FILENO);
    dup2(terminal, STDERR_FILENO);

    // Filled by the thread and read only after join(), so it needs no lock.
    std::string screen;
    std::thread user([&] {
        // Reads one character at a time, so it takes nothing beyond the awaited one, and ends when
        // reading fails.
        const auto watchUntil = [&](char last) {
            for (char shown = 0; shown != last && ::read(keyboard, &shown, 1) == 1;)
                screen += shown;
        };
        // The typing waits for the prompt's colon. After it, whatever appears up to the line end
        // is collected, so an echoed "geheim" would show up in the screen text. That line end has
        // to appear, or the thread goes on reading and join() does not return.
        watchUntil(':');
        dprintf(keyboard, "geheim\n");
        watchUntil('\n');
    });
    tellParent(readSecret("Kennwort:").value());
    user.join();
    tellParent(QString::fromStdString(screen).trimmed());
    // Asked after readSecret has returned: the echo that it switched off must be on again for
    // whatever uses the terminal next.
    termios mode = {};
    tcgetattr(terminal, &mode);
    tellParent(mode.c_lflag & ECHO ? "echoes again" : "blind");
}

/// Why this machine gives no pseudo-terminal; empty when it gives one.
QString whyNoTerminal()
{
    int keyboard = 0;
    int terminal = 0;
    if (openpty(&keyboard, &terminal, nullptr, nullptr, nullptr) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    close(keyboard);
    close(terminal);
    return {};
}

// Skips, rather than fails, where no pseudo-terminal can be had, since the child could not even
// begin there.
TEST(Terminal, ASecretIsNotShownWhileItIsTyped)
{
    if (const QString why = whyNoTerminal(); !why.isEmpty()) {
        GTEST_SKIP() << "Typing a secret needs a terminal of the test's own, and this machine "
                        "gives none ("
                     << why.toStdString()
                     << "): /dev/pts is not mounted, as for a root in some containers.";
    }
    ChildProcess child("typeASecret");
    // In the order of the child's reports: the secret as read, the screen, the echo. The screen
    // holding nothing but the prompt is the proof that the secret was not shown.
    EXPECT_EQ(child.readLine(), "geheim");
    EXPECT_EQ(child.readLine(), "Kennwort:");
    EXPECT_EQ(child.readLine(), "echoes again");
}

} // namespace
} // namespace fondara::desktop

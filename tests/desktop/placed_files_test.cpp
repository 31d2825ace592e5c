/*
 * Puts links, pipes and other things that are no regular file at the names the program reads,
 * writes, locks or replaces, and checks how the file functions answer. Calls that could wait for
 * ever run inside within<T>(), whose empty optional stands for a call that did not come back, so a
 * wait becomes a failed comparison. A typical round clears the name with removePlaced, fills it
 * with place, makes the call and ends by checking that the second folder is unchanged.
 */
#include "desktop/files.h"
#include "desktop/ini_file.h"
#include "support/placed_things.h"
#include "support/within_a_second.h"

#include <QDirIterator>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace fondara::desktop {
namespace {

/// A folder that every clerk may write, and one elsewhere that the program must never change.
class PlacedFilesTest : public testing::Test
{
protected:
    QString shared(const QString& name) const { return m_shared.filePath(name); }
    QString elsewhere(const QString& name = {}) const { return m_elsewhere.path(name); }
    std::vector<PlacedThing> placedThings() const { return fondara::placedThings(m_elsewhere); }
    std::vector<PlacedThing> placedThingsToWriteOver() const
    {
        return fondara::placedThingsToWriteOver(m_elsewhere);
    }
    void expectNothingChangedOutside() const { EXPECT_TRUE(m_elsewhere.isUnchanged()); }

    // Makes the parent folder first and cuts an existing file to nothing, so a test can reset a
    // file by writing it again. A failed ASSERT_TRUE leaves just this helper, not the test.
    static void write(const QString& path, const QByteArray& content)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_shared;
    Elsewhere m_elsewhere;
};

TEST_F(PlacedFilesTest, WhatIsPlacedWhereAFileIsReadIsRefusedAtOnceAndNeverFollowed)
{
    for (const PlacedThing& placed : placedThings()) {
        SCOPED_TRACE(placed.what);
        const QString path = shared("vandra.ini");
        removePlaced(path);
        placed.place(path);
        const QString notice = notAFileNotice(path);

        // "leer" is the default handed in, so getting it back means that nothing was read from
        // what is placed.
        EXPECT_EQ(within<QString>([=] { return IniFile(path).read("A", "b", "leer"); }), "leer");
        // The outer optional tells whether the call came back in time, the inner one whether there
        // is a problem; a wait and a missing notice both differ from the expected value.
        EXPECT_EQ(within<std::optional<QString>>([=] { return IniFile(path).problem(); }),
                  std::optional(std::optional(notice)));
        expectNothingChangedOutside();
    }
}

TEST_F(PlacedFilesTest, AWriterReplacesWhatIsPlacedAtItsNameAndWritesNothingThroughIt)
{
    const QString file = shared("vandra.ini");
    // Each callable answers true for saved; writeWholeFile is negated because its result converts
    // to true on failure.
    const std::pair<const char*, std::function<bool()>> writers[] = {
        {"a whole file", [=] { return !writeWholeFile(file, "[A]\nb=c\n"); }},
        // The file itself is not read, so it is not written either.
        {"an ini file", [=] { return IniFile(file).write("A", "b", "c"); }},
        {"a copy",
         [=] {
             const QString source = file + ".quelle";
             write(source, "[A]\nb=c\n");
             return copyFile(source, file);
         }},
    };
    for (const auto& [writer, save] : writers) {
        for (const PlacedThing& placed : placedThingsToWriteOver()) {
            SCOPED_TRACE(std::string(writer) + " over " + placed.what);
            // The whole-file writer leaves a regular file here, which would be in the way of the
            // next round.
            removePlaced(file);
            placed.place(file);
            const std::optional<bool> saved = within<bool>(save);
            if (writer != std::string("a whole file")) {
                // An ini file that cannot be read is not written, and a copy takes no name
                // that is taken.
                EXPECT_EQ(saved, false);
                EXPECT_FALSE(isRegularFile(file));
            } else {
                EXPECT_EQ(saved, true);
                EXPECT_TRUE(isRegularFile(file));
                EXPECT_EQ(read(file), "[A]\nb=c\n");
            }
            expectNothingChangedOutside();
        }
    }
}

TEST_F(PlacedFilesTest, ACopyReadsNoPipeAndNoDevice)
{
    const QString target = shared("kopie.png");
    for (const PlacedThing& placed : placedThings()) {
        SCOPED_TRACE(placed.what);
        const QString source = shared("quelle.png");
        removePlaced(source);
        // copyFile takes no name that is taken, so a copy left by an earlier round would make the
        // next one fail, and would pass for a new one in the check below.
        removePlaced(target);
        placed.place(source);
        // Unlike the ini reader, a copy does follow a link to a regular file; from anything else
        // it must fail and leave no target.
        const bool isAFile = placed.isLinkToAFile;
        EXPECT_EQ(within<bool>([=] { return copyFile(source, target); }), isAFile);
        EXPECT_EQ(isRegularFile(target), isAFile);
        expectNothingChangedOutside();
    }
}

TEST_F(PlacedFilesTest, TheIniFilesLockThatIsNoFileKeepsNoWriterWaiting)
{
    const QString file = shared("vandra.ini");
    for (const PlacedThing& placed : placedThings()) {
        SCOPED_TRACE(placed.what);
        write(file, "[A]\nb=alt\n");
        const QString lock = file + ".lock";
        removePlaced(lock);
        placed.place(lock);
        EXPECT_EQ(within<bool>([=] { return IniFile(file).write("A", "b", "neu"); }), false);
        EXPECT_EQ(IniFile(file).problem(), notAFileNotice(lock));
        EXPECT_EQ(read(file), "[A]\nb=alt\n");
        expectNothingChangedOutside();
    }
    // A lock of its own goes with the write.
    QFile::remove(file + ".lock");
    EXPECT_TRUE(IniFile(file).write("A", "b", "neu"));
    // QDir::System also lists pipes and dangling links, so a lock left behind as one of these
    // would show.
    EXPECT_EQ(QDir(shared("")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
              QStringList{"vandra.ini"});
}

TEST_F(PlacedFilesTest, AFileSwappedForAPipeWhileItIsReadKeepsNoReaderWaiting)
{
    const QString file = shared("vandra.ini");
    const QString regular = shared("datei");
    const QString pipe = shared("rohr");
    write(regular, "[A]\nb=1\n");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    auto stop = std::make_shared<std::atomic<bool>>(false);
    // Each of the two takes the file's name in turn and gives it back.
    std::thread swapper([=] {
        while (!*stop) {
            // Between two renames the name is briefly gone, so a reader can meet the file, the
            // pipe or nothing.
            for (const QString& one : {regular, pipe}) {
                ::rename(QFile::encodeName(one).constData(), QFile::encodeName(file).constData());
                ::rename(QFile::encodeName(file).constData(), QFile::encodeName(one).constData());
            }
        }
    });
    // Declared after the thread, so it runs before the thread's destructor, also when an ASSERT
    // leaves early; a std::thread destroyed while joinable ends the program. The flag is set
    // before join, or the loop would not end.
    const auto stopSwapping = qScopeGuard([&] {
        *stop = true;
        swapper.join();
    });
    int readValue = 0;
    for (int attempt = 0; attempt < 300; ++attempt) {
        const std::optional<QString> value =
            within<QString>([=] { return IniFile(file).read("A", "b", "0"); });
        ASSERT_TRUE(value) << "read " << attempt << " waits";
        // "1" is the file's value, "0" the default for the pipe or a missing name.
        ASSERT_TRUE(*value == "0" || *value == "1") << qPrintable(*value);
        readValue += value == "1";
    }
    // Without this, a reader that refused every time would pass.
    EXPECT_GT(readValue, 0) << "the file itself was read too";
}

TEST_F(PlacedFilesTest, TheReplacedFolderSetEntersNoLinkAndRemovesWhatIsNoFolder)
{
    const QString day = shared("20270115");
    for (const char* suffix : {".old", "", ".part"}) {
        for (const PlacedThing& placed : placedThingsToWriteOver()) {
            SCOPED_TRACE(std::string(placed.what) + " at the day" + suffix);
            for (const char* name : {".old", "", ".part"})
                removeFolder(day + name);
            placed.place(day + suffix);
            const std::optional<bool> replaced = within<bool>([=] {
                // What is placed is still there at this point; settleFolder and createFolder have
                // to clear a .part that is no folder before the write, or the round yields false.
                settleFolder(day + ".part", day);
                if (!createFolder(day + ".part"))
                    return false;
                write(day + ".part/AWT1.db", "neu");
                return replaceFolder(day + ".part", day);
            });
            EXPECT_EQ(replaced, true);
            EXPECT_EQ(QDir(day).entryList(QDir::Files), QStringList{"AWT1.db"});
            EXPECT_FALSE(QFileInfo(day).isSymLink());
            // exists() follows links and is false for a dangling one, so isSymLink() has to be
            // asked as well.
            EXPECT_FALSE(QFileInfo::exists(day + ".old") || QFileInfo(day + ".old").isSymLink());
            EXPECT_FALSE(QFileInfo::exists(day + ".part") || QFileInfo(day + ".part").isSymLink());
            expectNothingChangedOutside();
        }
    }
    // A link inside a folder that goes is removed as a link.
    ASSERT_TRUE(QFile::link(elsewhere(), day + "/verweis"));
    EXPECT_TRUE(removeFolder(day));
    expectNothingChangedOutside();
}

TEST_F(PlacedFilesTest, ANewFolderIsNobodyElsesUntilItIsShared)
{
    const QString folder = shared("neu.part");
    ASSERT_TRUE(createPrivateFolder(folder));
    EXPECT_FALSE(createPrivateFolder(folder)) << "never over what is there";
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::WriteGroup),
              QFile::Permissions());
    ASSERT_TRUE(shareFolder(folder));
    // Group access after sharing follows newFileMode(): a mode of 0640 has the bit 040 and expects
    // a readable folder, 0600 has not and expects none.
    EXPECT_EQ(uint(QFileInfo(folder).permissions() & QFile::ReadGroup) != 0,
              (newFileMode() & 040) != 0);
}

} // namespace
} // namespace fondara::desktop

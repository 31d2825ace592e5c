#pragma once

// What a clerk may place in a folder that all of the group can write, where the program reads
// or writes a file: named pipes and links to what lies elsewhere. The folder elsewhere tells
// whether the program changed anything outside its own files.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace fondara {

/// A folder outside the program's reach, with a letter and a picture in it.
class Elsewhere
{
public:
    Elsewhere()
    {
        put("brief.docx", "Brief");
        put("bilder/bild.png", "Bild");
        m_before = content();
    }

    QString path(const QString& name = {}) const
    {
        return name.isEmpty() ? m_folder.path() : m_folder.filePath(name);
    }
    /// Every name within, with the bytes of each file.
    std::map<QString, QByteArray> content() const
    {
        std::map<QString, QByteArray> all;
        QDirIterator entries(m_folder.path(), QDir::AllEntries | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            QFile file(entries.next());
            all[file.fileName()] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }
        return all;
    }
    bool isUnchanged() const { return content() == m_before; }

private:
    void put(const QString& name, const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(path(name)).path());
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }

    QTemporaryDir m_folder;
    std::map<QString, QByteArray> m_before;
};

struct PlacedThing
{
    const char* what;
    std::function<void(const QString& path)> place;
    bool isLinkToAFile = false;
};

/// For readers. A writer gets none of a device: one that wrote through the link would replace
/// the machine's device when the tests run as root.
inline std::vector<PlacedThing> placedThings(const Elsewhere& elsewhere, bool withDevice = true)
{
    const auto linkTo = [](const QString& target) {
        return [target](const QString& path) { ASSERT_TRUE(QFile::link(target, path)); };
    };
    std::vector<PlacedThing> things{
        {"a named pipe",
         [](const QString& path) {
             ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
         }},
        {"a link to a file elsewhere", linkTo(elsewhere.path("brief.docx")), true},
        {"a link to a device", linkTo("/dev/zero")},
        {"a link to a folder elsewhere", linkTo(elsewhere.path("bilder"))},
        {"a link to nothing", linkTo(elsewhere.path("fehlt"))},
    };
    if (!withDevice)
        std::erase_if(things, [](const PlacedThing& thing) {
            return thing.what == std::string("a link to a device");
        });
    return things;
}

inline std::vector<PlacedThing> placedThingsToWriteOver(const Elsewhere& elsewhere)
{
    return placedThings(elsewhere, false);
}

/// A regular file itself, not a link to one.
inline bool isRegularFile(const QString& path)
{
    struct stat status = {};
    return lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

/// Removes whatever has the name, as what it is.
inline void removePlaced(const QString& path)
{
    ::unlink(QFile::encodeName(path).constData());
}

/// The notice of every reader that finds something other than a regular file.
inline QString notAFileNotice(const QString& path)
{
    return QDir::toNativeSeparators(path) + " ist keine gewöhnliche Datei und wird nicht gelesen.";
}

} // namespace fondara

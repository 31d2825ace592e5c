// The office's writers on a disk that is all but full.

#include "support/full_disk.h"
#include "support/office_writers.h"

namespace fondara {
namespace {

QByteArray contentOf(const QString& file)
{
    QFile read(file);
    return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
}

TEST(FullDisk, NoWriterPutsACutFileInPlaceOfTheOldOneOrCallsItSaved)
{
    for (const OfficeWriter& writer : officeWriters()) {
        SCOPED_TRACE(writer.name);
        const QTemporaryDir folder;
        const QString file = folder.filePath(writer.name);
        ASSERT_TRUE(writer.save(file));
        const QByteArray old = contentOf(file);
        Outcome saved;
        {
            // Half the length of the file just written is the room given, so a file of 10,000
            // bytes leaves 5,000. The inner block ends the disk object's life before the checks
            // below read the folder.
            const FullDisk disk(old.size() / 2);
            saved = writer.save(file);
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(contentOf(file), old);
        // Listing the folder also catches a half-written file left beside the target under another
        // name.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{writer.name});
    }
}

} // namespace
} // namespace fondara

/*
 * Writes a day's snapshot set while something already sits at one of the names the writing uses:
 * the day's folder itself, or that name with ".old" or ".part" added. Each pairing of name and
 * placed thing starts from cleared names. Afterwards the folder must be a real one with exactly
 * the expected files, both side names must be gone, and nothing outside may have changed.
 */
#include "evaluations/logic/snapshots.h"

#include "desktop/files.h"
#include "support/data_test.h"
#include "support/placed_things.h"
#include "support/within_a_second.h"

#include <QDir>

namespace fondara {
namespace {

/// What somebody placed at the names that writing a day's set uses.
class SnapshotPlacedTest : public DataTest
{
protected:
    QTemporaryDir archive;
    const QDate day{2026, 6, 10};
};
ON_SQLITE(SnapshotPlacedTest);

TEST_P(SnapshotPlacedTest, TheSetIsWrittenPastWhatIsPlacedAtItsNamesAndNothingElsewhereChanges)
{
    const Elsewhere elsewhere;
    std::vector<PlacedThing> placed = placedThingsToWriteOver(elsewhere);
    placed.push_back({"a file", [](const QString& path) {
                          QFile file(path);
                          ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                      }});
    const QString folder = snapshotFolder(archive.path(), day);
    QStringList written;
    for (const int number : snapshotNumbers())
        written << QFileInfo(snapshotFile(archive.path(), day, number)).fileName();
    // Sorted, because entryList gives the names in order and the two lists are compared item by
    // item.
    written.sort();
    for (const char* name : {".old", "", ".part"}) {
        for (const PlacedThing& thing : placed) {
            SCOPED_TRACE(std::string(thing.what) + " as the day's folder" + name);
            // Clears all three names, so that a round meets only the thing it places itself.
            for (const char* other : {".old", "", ".part"})
                ASSERT_TRUE(desktop::removeFolder(folder + other));
            thing.place(folder + name);
            // On a line of its own to the store, made on the step's own thread.
            const std::optional<bool> saved =
                within<bool>([location = store->location(), folder = archive.path(), day = day] {
                    return saveAuswerteDats(*Store::open(location, Place::Data), folder, day);
                });
            // An empty optional is unequal to true as well, so a step that gave no result fails
            // here too.
            EXPECT_EQ(saved, true);
            EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), written);
            EXPECT_FALSE(QFileInfo(folder).isSymLink());
            for (const char* gone : {".old", ".part"})
                EXPECT_FALSE(isRegularFile(folder + gone) || QFileInfo(folder + gone).isSymLink()
                             || QFileInfo::exists(folder + gone));
            EXPECT_TRUE(elsewhere.isUnchanged());
        }
    }
}

} // namespace
} // namespace fondara

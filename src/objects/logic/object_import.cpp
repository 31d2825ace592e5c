/*
 * Imports objects from a foreign folder in two separate steps: readObjects turns the whole file
 * into rows in memory, and only then does addUnknown write the new ones in one transaction. A
 * damaged field therefore stops the import before anything is stored. DbfTable reports damage by
 * throwing Unreadable, which fremdObjektAbgleich turns into a refusal; other exceptions pass
 * through to the caller.
 */
#include "objects/logic/object_import.h"

#include "objects/logic/dbf_table.h"
#include "objects/tables/objects.h"

namespace fondara {

using namespace db;

namespace {

constexpr const char* objectsFile = "objekte.dbf";
constexpr const char* systemFile = "sysid.dbf";

std::vector<Row> readObjects(Store& store, const DbfTable& outside, const Progress& progress)
{
    // Holds one entry per column of the outside table, in its order, and null where objekte has no
    // field of that name.
    std::vector<const Field*> targets;
    for (const QString& name : outside.fieldNames())
        targets.push_back(objekte.findField(name));
    const int keyColumn = int(std::ranges::find(targets, &objekte.keyField()) - targets.begin());
    if (keyColumn == std::ssize(targets))
        throw DbfTable::Unreadable{"Ihr fehlt das Feld OBJNR."};

    std::vector<Row> objects;
    for (int row = 0; row < outside.rowCount(); ++row) {
        // A deleted record gets number 0 without being read, so damage in it does not matter.
        // Records without a positive number are skipped with it.
        const int number =
            outside.isDeleted(row) ? 0 : outside.value(row, keyColumn, Type::Integer).as<int>();
        if (number <= 0)
            continue;
        constexpr size_t objectsPerStep = 100;
        // Counts the objects taken so far, not the records: the first, the 101st and so on are
        // reported.
        if (progress && objects.size() % objectsPerStep == 0)
            progress("Objektabgleich für Objekt: " + QString::number(number));

        Row& object = objects.emplace_back(store.newRow(objekte));
        for (int column = 0; column < std::ssize(targets); ++column) {
            // The type of our own field decides how the outside text is read, whatever type the
            // outside table declares.
            if (const Field* target = targets[column])
                object.setValue(*target, outside.value(row, column, target->type()));
        }
    }
    return objects;
}

std::vector<int> addUnknown(Store& store, std::vector<Row> objects)
{
    return store.transaction([&] {
        const std::vector<int> numbers = store.values(from(objekte), objekte.objnr);
        std::set<int> known(numbers.begin(), numbers.end());
        std::vector<Row> unknown;
        for (Row& object : objects) {
            // Each accepted number joins the known ones, so of two records with the same number
            // the first wins: with 1 and 2 known, a file with 2, 3 and 3 adds one object.
            if (known.insert(object.key()).second)
                unknown.push_back(std::move(object));
        }
        return store.insertAll(objekte, std::move(unknown));
    });
}

} // namespace

bool hasFremdObjekte(const QString& folder)
{
    // An empty folder name must be ruled out first, as QDir would take it for the current
    // directory.
    return !folder.isEmpty() && !findFile(folder, objectsFile).isEmpty()
           && !findFile(folder, systemFile).isEmpty();
}

Result<std::vector<int>> fremdObjektAbgleich(Store& store, const QString& folder,
                                             const Progress& progress)
{
    if (!hasFremdObjekte(folder))
        return {};

    // Declared outside the try block and set anew for the second file, so that the message names
    // the file that failed.
    QString path = findFile(folder, systemFile);
    try {
        // Nothing is read from it, but only a sound one shows that this is the right folder.
        const DbfTable system(path);
        path = findFile(folder, objectsFile);
        return addUnknown(store, readObjects(store, DbfTable(path), progress));
    } catch (const DbfTable::Unreadable& error) {
        return refuse("Die Datei " + QDir::toNativeSeparators(path) + " kann nicht gelesen werden. "
                      + error.reason + " Es wurde kein Objekt übernommen.");
    }
}

} // namespace fondara

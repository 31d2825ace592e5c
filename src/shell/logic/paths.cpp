/*
 * Keeps the folder paths of a workstation in its rows of `syspfade`, one of which is the active
 * one. Stored texts are turned into full paths when a row is read, with defaults filling the gaps,
 * and an edited set is checked before it is written. The paths in `App` are replaced only after
 * the transaction has succeeded, so a refused set leaves them as they were.
 */
#include "shell/logic/paths.h"

#include "desktop/files.h"
#include "shell/logic/folders.h"
#include "shell/logic/local_folder.h"
#include "shell/tables/workstations.h"

namespace fondara {

namespace {

using db::syspfade;

const QString& at(const Pfade& pfade, Pfad which)
{
    // The values of Pfad start at 1, the array at 0.
    return pfade[size_t(which) - 1];
}

Outcome checkPfade(const Pfade& pfade)
{
    const QString heading = "Die Systempfade sind nicht plausibel, bitte überprüfen!\n\n";
    const QString database = Location::dataFile(at(pfade, Pfad::Data));
    if (!desktop::fileExists(database))
        return refuse(heading + "Die Datenbank fehlt: " + QDir::toNativeSeparators(database));
    // Checking the local folder alone is enough, since that case compares it with both the data
    // and the client folder.
    if (const Outcome local = checkFolderChoice(pfade, Pfad::Local, at(pfade, Pfad::Local)); !local)
        return refuse(heading + local.message());
    // A path longer than the column is refused here, before anything is written.
    for (const QString& path : pfade) {
        if (path.size() > syspfade.pathWidth)
            return refuse(heading + "Dieser Pfad ist zu lang: " + path);
    }
    return {};
}

} // namespace

Row initPfadFile(App& app)
{
    Store& program = app.workspace().store(Place::Program);
    const Predicate own = syspfade.apnr == app.nApId;
    return program.transaction([&] {
        // The active row is preferred, then any row of this workstation, and only then is a new
        // one inserted.
        std::optional<Row> row = program.first(syspfade, own && syspfade.aktiv);
        if (!row)
            row = program.first(syspfade, own);
        const int key = row ? row->key() : program.insert(syspfade, {{syspfade.apnr, app.nApId}});
        // Runs for a row that was active already, too: an empty `mandant` gets the standard name,
        // any other keeps its own.
        program.update(syspfade, key,
                       {{syspfade.aktiv, true},
                        {syspfade.mandant,
                         choose(syspfade.mandant != "", syspfade.mandant, "Standardmandant")}});
        // Read again, because `row` still holds the values from before the update, or nothing
        // after an insert.
        return *program.find(syspfade, key);
    });
}

std::vector<Row> clientsOfWorkstation(App& app)
{
    return app.workspace().store(Place::Program).rows(syspfade, syspfade.apnr == app.nApId);
}

Pfade pfadeOf(const App& app, const Row& client)
{
    Pfade pfade;
    for (int number = 1; number <= folderCount; ++number) {
        const QString stored = client[syspfade.pfad(number)].trimmed();
        // A relative path counts from the program folder and an absolute one stays: below
        // `/opt/f`, `daten` leads to `/opt/f/daten`, while `/srv/daten` is kept. Blanks alone
        // count as empty and give the default.
        pfade[number - 1] = stored.isEmpty()
                                ? defaultFolder(Pfad(number), app.programFolder, app.nApId)
                                : desktop::folderPath(QDir(app.programFolder).filePath(stored));
    }
    return pfade;
}

Outcome checkFolderChoice(const Pfade& pfade, Pfad which, const QString& folder)
{
    // Compares the proposed `folder`, not the entry that `pfade` holds for `which`, so a choice
    // can be checked before it is entered. Folders other than these three pass unchecked.
    const auto isSameAs = [&](Pfad other) { return desktop::isSamePath(folder, at(pfade, other)); };
    if (which == Pfad::Data && isSameAs(Pfad::Local))
        return refuse(
            "Der allgemeine Datenpfad und der lokale Datenpfad dürfen nicht gleich sein!");
    if (which == Pfad::Client && isSameAs(Pfad::Local))
        return refuse("Der Mandantenpfad und der lokale Datenpfad dürfen nicht gleich sein!");
    if (which == Pfad::Local && (isSameAs(Pfad::Data) || isSameAs(Pfad::Client))) {
        return refuse("Der allg. Datenpfad bzw. der Mandantenpfad und der lokale Datenpfad dürfen "
                      "nicht gleich sein!");
    }
    return {};
}

Outcome plausibilitaetPfade(App& app, int clientId, const Pfade& pfade)
{
    if (Outcome checked = checkPfade(pfade); !checked)
        return checked;

    Assignments values{{syspfade.aktiv, true}};
    for (int number = 1; number <= folderCount; ++number)
        values.push_back({syspfade.pfad(number), pfade[number - 1]});
    Store& program = app.workspace().store(Place::Program);
    Outcome stored = program.transaction([&]() -> Outcome {
        // All rows of the workstation are switched off first; in the reverse order this would
        // switch off the chosen one as well.
        program.update(syspfade, syspfade.apnr == app.nApId, {{syspfade.aktiv, false}});
        // No row updated means that the client has been deleted since it was shown.
        if (!program.update(syspfade, clientId, values))
            return conflict("Dieser Mandant wurde inzwischen gelöscht!");
        return {};
    });
    if (stored) {
        app.aPfade = pfade;
        // The new set may name another local folder, which then needs the same restriction.
        keepLocalFolderToUser(app);
    }
    return stored;
}

} // namespace fondara

/*
 * Decides whether this workstation may and must reorganise the data, and carries out the steps in
 * order. The decision rests on the number of running workstations and on the control row in
 * `applstart`, whose flags are shared by all of them. `reorganise` checks the stores, sets the
 * flags, runs each step under `attempt` and clears the flags again. A failed step is logged and
 * reported, but the later ones still run.
 */
#include "shell/logic/reorganisation.h"

#include "base/clock.h"
#include "base/german.h"
#include "shell/logic/error_log.h"
#include "shell/logic/local_folder.h"
#include "shell/logic/regional_tree.h"
#include "shell/logic/semaphores.h"
#include "shell/logic/workstations.h"
#include "shell/tables/protocols.h"

namespace fondara {

namespace {

using db::applstart;

// The control table is treated as a single row: the empty predicate updates whatever is there, and
// an update that meets no row leads to the insert. Columns not named in `values` keep their
// content in an existing row.
void writeControl(Store& data, const Assignments& values)
{
    data.transaction([&] {
        if (!data.update(applstart, Predicate(), values))
            data.insert(applstart, values);
    });
}

void closeReorgTabs(App& app)
{
    for (const char* alias :
         {"eb2", "eb3", "eb4", "objektev", "objektv", "objstruv", "objtree", "projektev"})
        app.workspace().close(alias);
}

/// A step that fails must neither keep the clerk from starting nor leave the reorganisation marked
/// as running, which would lock out every other workstation.
bool attempt(App& app, const char* step, const std::function<void()>& work)
{
    app.progress(QString("Datenreorganisation: ") + step);
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        // Catching `std::exception` rather than only `StoreError` matters, since the steps are
        // functions from elsewhere and an escaping exception would skip the clearing of the flags
        // in `reorganise`.
        logError(app, describe(error), {.command = QString("Reorganisation: ") + step});
        app.notice(QString("Lockerror ") + step);
        return false;
    }
}

/// Packing and the maintenance would build on damage, and the next backup would hold it. The
/// local store holds only what is built anew, so it is.
bool storesAreIntact(App& app)
{
    app.progress("Datenreorganisation: Datenbank prüfen");
    Workspace& stores = app.workspace();
    if (stores.hasStore(Place::Local) && !stores.store(Place::Local).isIntact())
        renewLocalStore(app);
    // Nothing is written, not even to the error log, which may lie in the damaged store.
    std::optional<Place> damaged;
    // The program store is tested before the data, and the first damaged one ends the testing; its
    // description goes into the message.
    for (const Place place : {Place::Program, Place::Data}) {
        if (!damaged && !stores.store(place).isIntact())
            damaged = place;
    }
    app.progress({});
    if (!damaged)
        return true;
    app.msgBox(damageMessage(stores.store(*damaged).description()), box::stop);
    return false;
}

// False means only that a store is damaged. Failed steps still give true, with a message at the
// end, so that the program can start.
bool reorganise(App& app, bool atStart, bool isNewDay)
{
    if (!storesAreIntact(app))
        return false;
    Store& data = app.data();
    // `aktreorg` is set before any step and stands if the program ends midway; the next start that
    // runs alone finds it and reorganises again. `aktstru` is cleared here too, which removes a
    // mark left by an editor that did not finish.
    Assignments begun{
        {applstart.datum, Clock::today()}, {applstart.zeit, german::format(Clock::now().time())},
        {applstart.anfreorg, false},       {applstart.aktreorg, true},
        {applstart.aktstru, false},        {applstart.aktap, 0}};
    if (atStart) // a program update has no steps of its own, so the request ends here
        begun.push_back({applstart.update, false});
    writeControl(data, begun);
    app.refreshApplProt("Datenreorganisation");

    bool isComplete = true;
    const auto step = [&](const char* name, const std::function<void()>& work) {
        // `attempt` is evaluated every time, and `&=` keeps the result false once a single step
        // has failed.
        isComplete &= attempt(app, name, work);
    };
    step("Datenbank packen", [&] { data.compact(); });
    step("Regionalstruktur", [&] { makeAppStruktur(app); });
    // These tables are closed before the maintenance steps begin.
    closeReorgTabs(app);
    const BorrowedSteps& steps = app.steps;
    if (isNewDay && steps.datenpflege)
        step("Datenpflege", [&] { steps.datenpflege(app); });
    // The day evaluated is the one before: a run on 1 March 2023 passes 28 February 2023.
    if (isNewDay && steps.saveAuswerteDats)
        step("Auswertedaten", [&] { steps.saveAuswerteDats(app, Clock::today().addDays(-1)); });
    step("Semaphoren", [&] { initSemaphore(app); });
    if (steps.resetReports)
        step("Berichte", [&] { steps.resetReports(app); });

    // Runs after failed steps as well, because `attempt` does not let their exceptions through.
    // Without it other workstations would go on being refused.
    writeControl(data,
                 {{applstart.aktreorg, false}, {applstart.anfreorg, false}, {applstart.aktap, 0}});
    app.progress({});
    if (!isComplete) {
        app.msgBox("Die Datenreorganisation ist unvollständig geblieben. Näheres steht im "
                   "Fehlerprotokoll.",
                   box::exclamation);
    }
    return true;
}

bool refuseWith(App& app, const QString& message)
{
    app.msgBox(message);
    return false;
}

bool checkAtStart(App& app, bool isAlone)
{
    const Row control = app.data().first(applstart).value_or(Row(applstart));
    const QDate last = control[applstart.datum];
    // A last run on 4 May makes 5 May a new day, and so does a missing date. A date later than
    // today does not.
    const bool isNewDay = !last.isValid() || last < Clock::today();
    const bool isDue = isNewDay || control[applstart.anfreorg] || control[applstart.update];

    if (isAlone) {
        // With nobody else running, a flag that is still set can only be left over from a
        // workstation that ended early, so it calls for a repeat instead of a refusal.
        if (isDue || control[applstart.aktreorg] || control[applstart.aktstru])
            return reorganise(app, true, isNewDay);
        return true;
    }
    // A reorganisation writes today's date and withdraws the request before its first step, so the
    // flag is tested where nothing is due.
    if (!isDue && control[applstart.aktreorg]) {
        return refuseWith(
            app, "z. Zt. läuft eine Datenreorganisation, der Programmstart wird abgebrochen!");
    }
    if (!isDue && control[applstart.aktstru]) {
        return refuseWith(app, "z. Zt. läuft eine Bearbeitung der Regionalstruktur,  der "
                               "Programmstart wird abgebrochen!!");
    }
    // Work that is due stays due: nothing is written here, and a later start that runs alone does
    // it.
    return true;
}

} // namespace

bool reorganisation(App& app, bool atStart)
{
    // The count includes this workstation, so 1 means alone, while 0 ends the call at once.
    const int running = getApSumme(app, atStart);
    if (running == 0)
        return false;
    if (atStart)
        return checkAtStart(app, running == 1);
    if (running > 1) {
        return refuseWith(app, "Datenreorganisation nicht möglich, da aktuell weitere "
                               "Arbeitsplätze angemeldet sind!");
    }
    // Run by hand, it leaves out the two steps for a new day and keeps the `update` request for
    // the next start.
    return reorganise(app, false, false);
}

QString damageMessage(const QString& where)
{
    return "Die Datenbank " + where
           + " ist beschädigt. Bitte spielen Sie die letzte Sicherung ein, bevor mit ihr "
             "weitergearbeitet wird.";
}

// This only sets the flag. `checkAtStart` acts on it, and `reorganise` clears it.
void orderReOrg(Store& data)
{
    writeControl(data, {{applstart.anfreorg, true}});
}

void markStructureEditing(Store& data, bool isEditing)
{
    writeControl(data, {{applstart.aktstru, isEditing}});
}

} // namespace fondara

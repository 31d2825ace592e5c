#include "shell/logic/start_check.h"

#include "shell/logic/error_log.h"
#include "shell/logic/local_folder.h"
#include "shell/logic/paths.h"
#include "shell/logic/reorganisation.h"
#include "shell/logic/settings.h"
#include "shell/logic/workstations.h"

namespace fondara {

namespace {

bool pfadCheck(App& app, const StartWindows& windows)
{
    const Row client = initPfadFile(app);
    return app.report(plausibilitaetPfade(app, client.key(), pfadeOf(app, client)))
           || windows.editPaths();
}

void openStores(App& app)
{
    app.cLastQDir = app.pfad(Pfad::Import);
    app.cLastZDir = app.pfad(Pfad::Export);
    app.attachData(
        Store::open(Location::ofData(app.programFolder, app.pfad(Pfad::Data)), Place::Data));
    openLocalStore(app);
    // The data maintenance sums costs as these options say.
    getSysParam(app);
}

StartResult check(App& app, const StartWindows& windows)
{
    app.workspace().attach(Place::Program,
                           Store::open(Location::ofProgram(app.programFolder), Place::Program));
    if (!app.report(identifyWorkstation(app)))
        return StartResult::Failed;
    app.report(checkIniFile(app));
    app.nUserID = getApUser(app);
    windows.identified();

    if (!pfadCheck(app, windows))
        return StartResult::Failed;
    openStores(app);
    if (!reorganisation(app, true))
        return StartResult::Failed;
    app.lLoginFailed = false;
    if (!windows.login())
        return app.lLoginFailed ? StartResult::Failed : StartResult::Cancelled;

    removeLocalWorkFiles(app);
    getSysParam(app);
    app.nApplPhase = StartPhase::Running;
    return StartResult::Running;
}

/// The description of the store that a damaged page lies in, the program's or the data's; empty
/// when neither is found damaged.
QString damagedStore(App& app)
{
    Workspace& stores = app.workspace();
    try {
        std::vector<std::pair<Place, Location>> places{
            {Place::Program, Location::ofProgram(app.programFolder)}};
        if (!app.pfad(Pfad::Data).isEmpty())
            places.emplace_back(Place::Data,
                                Location::ofData(app.programFolder, app.pfad(Pfad::Data)));
        for (const auto& [place, location] : places) {
            // A store that failed while it was opened is checked at its place.
            const bool isIntact = stores.hasStore(place) ? stores.store(place).isIntact()
                                                         : Store::isIntactAt(location, place);
            if (!isIntact)
                return location.description();
        }
    } catch (const StoreError&) {
        // What cannot even be checked is told as it came.
    }
    return {};
}

} // namespace

StartResult startCheck(App& app, const StartWindows& windows)
{
    try {
        return check(app, windows);
    } catch (const StoreError& error) {
        if (error.kind() == StoreError::Kind::Damaged) {
            // Nothing is written, not even to the error log, which may lie in the damaged store.
            if (const QString damaged = damagedStore(app); !damaged.isEmpty()) {
                app.msgBox(damageMessage(damaged), box::stop);
                return StartResult::Failed;
            }
        }
        logError(app, describe(error), {.command = "StartCheck"});
        app.msgBox(error.summary() + "\n\n" + error.detail(), box::stop, "Fehler");
        return StartResult::Failed;
    }
}

QString mainWindowCaption(const App& app)
{
    return QString("%1      Arbeitsplatz Nr. %2")
        .arg(app.nApplPhase == StartPhase::Running ? "Fondara" : "Programmanmeldung")
        .arg(app.nApId);
}

} // namespace fondara

#include "app/wiring.h"

#include "evaluations/logic/snapshots.h"
#include "financing/logic/maintenance.h"

namespace fondara {

BorrowedSteps borrowedSteps()
{
    BorrowedSteps steps;
    steps.datenpflege = [](App& app) {
        dailyDatenpflege(app.data(), [&app](const QString& text) { app.progress(text); });
    };
    steps.saveAuswerteDats = [](App& app, QDate day) {
        const auto progress = [&app](const QString& text) { app.progress(text); };
        if (saveAuswerteDats(app.data(), app.pfad(Pfad::Archive), day, progress))
            app.notice("Datensicherung der Auswertedaten ist beendet!");
    };
    return steps;
}

} // namespace fondara

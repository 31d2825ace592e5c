#include "app/wiring.h"

#include "evaluations/logic/snapshots.h"
#include "financing/logic/maintenance.h"
#include "office/report/layout_file.h"

namespace fondara {

BorrowedSteps borrowedSteps()
{
    BorrowedSteps steps;
    steps.datenpflege = [](App& app) {
        dailyDatenpflege(app.data(), [&app](const QString& text) { app.progress(text); });
    };
    steps.datenpflegeJahre = [](App& app, int first, int last) {
        datenpflege(app.data(), {first, last}, [&app](const QString& text) { app.progress(text); });
    };
    // No layout keeps a printer of its own: each prints on what its workstation has.
    steps.resetReports = [](App& app) {
        if (!app.pfad(Pfad::Reports).isEmpty())
            report::clearPrinters(app.pfad(Pfad::Reports));
    };
    steps.saveAuswerteDats = [](App& app, QDate day) {
        const auto progress = [&app](const QString& text) { app.progress(text); };
        if (saveAuswerteDats(app.data(), app.pfad(Pfad::Archive), day, progress))
            app.notice("Datensicherung der Auswertedaten ist beendet!");
    };
    return steps;
}

} // namespace fondara

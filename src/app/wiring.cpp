/*
 * Gives the shell four steps that belong to other subsystems, and runs the archive repairs by
 * name. The steps are lambdas that receive the App when they are called and pass its progress
 * display on to the logic. runArchiveRepair turns a name into its position in archiveRepairs,
 * which selects both the function and the closing message, so reordering that list changes what a
 * name runs.
 */
#include "app/wiring.h"

#include "base/clock.h"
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
        // The notice appears only when saveAuswerteDats reports true.
        if (saveAuswerteDats(app.data(), app.pfad(Pfad::Archive), day, progress))
            app.notice("Datensicherung der Auswertedaten ist beendet!");
    };
    return steps;
}

const QStringList& archiveRepairs()
{
    static const QStringList names{"korrarchv1", "korrarchv2", "korrarchv3", "korrarchv4"};
    return names;
}

bool runArchiveRepair(App& app, const QString& name)
{
    // An unknown name has index -1 and becomes 0; "korrarchv3" has index 2 and becomes 3.
    const int number = int(archiveRepairs().indexOf(name)) + 1;
    if (number == 0)
        return false;
    const auto progress = [&app](const QString& text) { app.progress(text); };
    const QString archive = app.pfad(Pfad::Archive);
    const QDate today = Clock::today();
    switch (number) {
    case 1:
        korrarchv1(archive, today, progress);
        break;
    case 2:
        korrarchv2(app.data(), archive, today, progress);
        break;
    case 3:
        korrarchv3(archive, today, progress);
        break;
    // Only 4 arrives here, since 0 has returned and the list holds four names.
    default:
        korrarchv4(app.data(), archive, today, progress);
    }
    app.progress({});
    // True for 1 and 3, false for 2 and 4.
    const bool rebuilds = number % 2 == 1;
    const QString closing =
        rebuilds ? "Archiv-Dateianpassung wurde durchgeführt. Weiter mit bel. Taste..."
                 : "Archiv-Dateiaktualisierung wurde durchgeführt. Weiter mit bel. "
                   "Taste...";
    // The last one only shows its message for a while.
    if (number == 4)
        app.notice(closing);
    else
        app.waitWindow(closing);
    return true;
}

} // namespace fondara

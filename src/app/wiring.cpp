#include "app/wiring.h"

#include "financing/logic/maintenance.h"
#include "office/report/layout_file.h"

namespace fondara {

BorrowedSteps borrowedSteps()
{
    BorrowedSteps steps;
    steps.datenpflege = [](App& app) {
        dailyDatenpflege(app.data(), [&app](const QString& text) { app.progress(text); });
    };
    // No layout keeps a printer of its own: each prints on what its workstation has.
    steps.resetReports = [](App& app) {
        if (!app.pfad(Pfad::Reports).isEmpty())
            report::clearPrinters(app.pfad(Pfad::Reports));
    };
    return steps;
}

} // namespace fondara

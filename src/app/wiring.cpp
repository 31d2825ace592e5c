#include "app/wiring.h"

#include "financing/logic/maintenance.h"

namespace fondara {

BorrowedSteps borrowedSteps()
{
    BorrowedSteps steps;
    steps.datenpflege = [](App& app) {
        dailyDatenpflege(app.data(), [&app](const QString& text) { app.progress(text); });
    };
    return steps;
}

} // namespace fondara

/*
 * Launches the real application in a window driver and, for a log-in, works the dialog's controls
 * by name.
 */
#include "support/workstation.h"

#include "app/application.h"

namespace fondara {

void launchWorkstation(WindowDriver& ui, const Workstation& workstation, bool keepFirstWindow)
{
    // The capture copies the workstation, as callers may pass a temporary that is gone before the
    // program ends.
    ui.start([=] {
        Application(workstation.home, workstation.name)
            .exec(keepFirstWindow ? FirstWindow::Open : FirstWindow::None);
    });
}

void startWorkstation(WindowDriver& ui, const Workstation& workstation, bool keepFirstWindow)
{
    launchWorkstation(ui, workstation, keepFirstWindow);
    ui.choose("cboName", workstation.user.isEmpty() ? "System" : workstation.user);
    ui.fill("txtPassword", workstation.password);
    ui.click("cmdOK");
}

} // namespace fondara

#include "support/workstation.h"

#include "app/windows.h"
#include "framework/nav_toolbar.h"
#include "shell/logic/start_check.h"
#include "shell/logic/users.h"
#include "shell/tables/users.h"

#include <QApplication>

namespace fondara {

void startWorkstation(WindowDriver& ui, const Workstation& workstation, bool)
{
    ui.start([workstation] {
        App app;
        app.programFolder = QDir(workstation.home).absolutePath() + '/';
        app.cNetUser = workstation.name;
        Desk desk(app);
        registerWindows(desk.registry());
        desk.show();
        const auto login = [&] {
            const auto user = app.data().first(db::sysuser, db::sysuser.name == workstation.user);
            return initSysUser(app, user ? user->key() : 1);
        };
        desk.run([&] {
            startCheck(app, {[] {}, [] { return false; }, login});
            desk.setWindowTitle(mainWindowCaption(app));
            showNavToolbar(desk, [&] { desk.quit(); });
        });
        QApplication::exec();
    });
}

} // namespace fondara

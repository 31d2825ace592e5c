/*
 * Takes the program from the start check through log-on and change of user to its end.
 * startSession comes first, because it installs the error handler and has a user logged on;
 * furnishDesk then builds toolbars and menu, and openFirstWindow opens a form. The start and a
 * change of user share login, and onShutdown leads to endProgram, which logs the user off before
 * it quits.
 */
#include "shell/ui/session.h"

#include "framework/extra_toolbars.h"
#include "framework/nav_toolbar.h"
#include "shell/logic/error_log.h"
#include "shell/logic/start_check.h"
#include "shell/logic/users.h"
#include "shell/ui/about_box.h"
#include "shell/ui/clean_ap_form.h"
#include "shell/ui/lock_keeper.h"
#include "shell/ui/login_form.h"
#include "shell/ui/logo.h"
#include "shell/ui/main_menu.h"
#include "shell/ui/password_form.h"
#include "shell/ui/paths_form.h"

#include <QMenuBar>
#include <QScopeGuard>
#include <QScreen>
#include <QToolBar>

namespace fondara {

namespace {

// Without an active form the command is Hauptmenü, and the window and control names are empty.
ErrorContext contextOf(const Desk& desk)
{
    const BaseForm* form = desk.activeForm();
    const QWidget* control = form ? form->focusWidget() : nullptr;
    const QSize screen = desk.screen()->size();
    return {.command = form ? form->windowTitle() : "Hauptmenü",
            .window = form ? form->objectName() : QString(),
            .control = control ? control->objectName() : QString(),
            .screen = QString("%1 * %2").arg(screen.width()).arg(screen.height())};
}

void installErrorHandler(Desk& desk)
{
    desk.setFaultHandler([&desk](const std::exception& error) {
        return errorHandler(desk.app(), describe(error), contextOf(desk));
    });
}

void forgetUser(App& app)
{
    app.nUserID = app.nUserLevel = app.nSbId = 0;
    app.cUserKurz = app.cUserLang = {};
}

bool login(Desk& desk)
{
    // A modal form leaves the menu and the toolbars usable, and nobody is logged on now.
    QList<QWidget*> bars = {desk.menuBar()};
    for (QToolBar* bar : desk.findChildren<QToolBar*>(Qt::FindDirectChildrenOnly))
        bars << bar;
    const auto enableBars = [&](bool enabled) {
        for (QWidget* bar : bars)
            bar->setEnabled(enabled);
    };
    enableBars(false);
    // The guard turns the bars on again on every way out, an exception included.
    const auto enableAgain = qScopeGuard([&] { enableBars(true); });

    // The old user goes before the form opens, and whatever a failed attempt has left is cleared
    // below, so nUserID is 0 when this returns false.
    forgetUser(desk.app());
    if (desk.doForm("loginpicture").as<bool>())
        return true;
    forgetUser(desk.app());
    return false;
}

} // namespace

void registerShellWindows(Registry& registry)
{
    // doForm and opening ask for windows by these names, so a name changed here must be changed
    // there too.
    registry.add<LoginForm>("loginpicture");
    registry.add<PasswordForm>("chngpswd");
    registry.add<PathsForm>("systempfade");
    registry.add<CleanApForm>("cleanap");
    registry.add<AboutBox>("aboutbox");
}

bool startSession(Desk& desk)
{
    App& app = desk.app();
    desk.setWindowIcon(logo());
    // Installed before the start check, so that faults during it have a handler.
    installErrorHandler(desk);
    desk.onCloseRequest([&desk] { onShutdown(desk, Ask::Yes); });

    const StartResult result =
        startCheck(app, {.identified = [&] { desk.setWindowTitle(mainWindowCaption(app)); },
                         .editPaths = [&] { return desk.doForm("systempfade").as<bool>(); },
                         .login = [&] { return login(desk); }});
    if (result == StartResult::Failed)
        app.msgBox("Fehlerhafte Programminitialisierung, Programm wird abgebrochen!", box::stop);
    if (result != StartResult::Running)
        return false;
    desk.setWindowTitle(mainWindowCaption(app));
    // Created only now, as its constructor asks at once where the data lies. The desk is its
    // parent and deletes it.
    new LockKeeper(desk);
    verteilerCheck(app);
    return true;
}

void furnishDesk(Desk& desk)
{
    // The toolbars come before doMenu, which looks up their actions by name.
    showNavToolbar(desk, [&desk] { onShutdown(desk, Ask::No); });
    showZusatzToolbar(desk);
    showFilterToolbar(desk);
    doMenu(desk);
}

void openFirstWindow(Desk& desk)
{
    desk.doForm(desk.app().getUserRight(Right::ProjectManagement) ? "projverw" : "ktoview");
}

void changeUser(Desk& desk)
{
    // The log-off comes first, so a refused log-on can end with quit alone instead of endProgram.
    destroySysUser(desk.app());
    if (login(desk))
        desk.commands().translate();
    else
        desk.quit();
}

void onShutdown(Desk& desk, Ask ask)
{
    App& app = desk.app();
    // Open forms stop the end before any question is put, whichever Ask is given.
    if (!desk.forms().empty())
        app.msgBox("Fenster schließen, dann Ende!");
    else if (ask == Ask::No || app.ask("Programmende?", "Programmende!"))
        endProgram(desk);
}

void endProgram(Desk& desk)
{
    try {
        destroySysUser(desk.app());
    } catch (const StoreError& error) {
        // It must be possible to end without the store. The next start makes up the log-off.
        desk.app().msgBox("Die Abmeldung konnte nicht gespeichert werden.\n\n" + error.summary(),
                          box::exclamation);
    }
    desk.quit();
}

} // namespace fondara

/*
 * Builds the workstation and runs it from first paint to exit code. The constructor fills the App
 * and registers the windows. exec shows the desk and starts the session from inside the event
 * loop, so that a start that fails can end that loop. The user table is copied after the loop.
 */
#include "app/application.h"

#include "app/windows.h"
#include "app/wiring.h"
#include "desktop/files.h"
#include "desktop/machine.h"
#include "shell/logic/error_log.h"
#include "shell/logic/users.h"
#include "shell/ui/session.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>
#include <QWindow>

namespace fondara {

namespace {

/// The reorganisation runs no event loop. Begun earlier, it would leave the window unpainted.
void waitUntilOnScreen(const QWidget& window)
{
    // The wait is capped, so a desktop that never reports the window as exposed only delays the
    // start.
    const QDeadlineTimer patience(std::chrono::seconds(2));
    while (!window.windowHandle()->isExposed() && !patience.hasExpired()) {
        QThread::msleep(1);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

} // namespace

Application::Application(const QString& programFolder, const QString& workstation)
{
    m_app.programFolder = desktop::folderPath(QDir(programFolder).absolutePath());
    m_app.cNetUser = workstation.isEmpty() ? desktop::userName() : workstation;
    m_app.steps = borrowedSteps();
    registerWindows(m_desk.registry());
}

bool Application::start()
{
    bool isRunning = false;
    // The result leaves the lambda through isRunning; the early return keeps it false and the desk
    // unfurnished.
    m_desk.run([&] {
        if (!startSession(m_desk))
            return;
        furnishDesk(m_desk);
        isRunning = true;
    });
    return isRunning;
}

int Application::exec(FirstWindow firstWindow)
{
    bool hasStarted = false;
    m_desk.show();
    waitUntilOnScreen(m_desk);
    // From inside the event loop, which only then can be ended.
    QTimer::singleShot(0, &m_desk, [&] {
        hasStarted = start();
        if (hasStarted && m_afterStart)
            m_desk.run([this] { m_afterStart(m_app); });
        if (!hasStarted)
            m_desk.quit();
        else if (firstWindow == FirstWindow::Open)
            m_desk.run([this] { openFirstWindow(m_desk); });
    });
    QApplication::exec();
    if (!hasStarted)
        return EXIT_FAILURE;

    // A StoreError here is logged and the exit code still reports success.
    try {
        copyUserTable(m_app.data());
    } catch (const StoreError& error) {
        logError(m_app, describe(error), {.command = "Programmende"});
    }
    return EXIT_SUCCESS;
}

} // namespace fondara

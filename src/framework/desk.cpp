/*
 * Runs the program's commands and catches their faults in one place. run counts nested commands,
 * lets the fault handler choose between retry, ignore and abort, and refreshes actions and states
 * once the outermost one ends. runInBackground builds on it and treats a lost server as a pause
 * rather than a fault. Closing and destruction mark all forms as closed before anything is torn
 * down.
 */
#include "framework/desk.h"

#include "framework/base_form.h"
#include "framework/frame.h"
#include "framework/screen_fit.h"
#include "framework/style.h"
#include "framework/windows.h"
#include "store/store_error.h"

#include <QCloseEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QStatusBar>

namespace fondara {

Desk::Desk(App& app) : m_app(app), m_area(new QMdiArea(this)), m_actions(*this)
{
    applyStyle();
    setObjectName("desk");
    setWindowTitle("Fondara");
    setContextMenuPolicy(Qt::NoContextMenu);
    // The clerks' usual screen, less a panel; on a smaller one the window is made to fit.
    keepWindowsOnScreen();
    resize(1366, 728);
    statusBar()->setSizeGripEnabled(false);

    m_area->setBackground(colours::desk);
    m_area->viewport()->installEventFilter(this);
    setCentralWidget(m_area);
    connect(m_area, &QMdiArea::subWindowActivated, this, &Desk::frameActivated);

    m_speaker = std::make_unique<Speaker>(*this);
    app.setDialogs(m_speaker.get());
    registerFrameworkWindows(m_registry);
}

Desk::~Desk()
{
    // The forms go first: their members still need this window, and the stores.
    m_isArranging = true;
    m_active = nullptr;
    // All forms are marked before the first frame is deleted, so none still counts as open while
    // another goes.
    for (const Window& window : m_windows)
        window.form->markClosed();
    // The list is emptied before the deletions, so code that runs during them finds no window that
    // is half gone.
    for (const Window& window : std::exchange(m_windows, {}))
        delete window.frame;
    delete m_area;
    m_app.setDialogs(nullptr);
}

bool Desk::run(const std::function<void()>& command)
{
    // Only an outermost command drops the known rights; nested ones go on with the same state.
    if (m_depth == 0)
        m_app.forgetRights();
    ++m_depth;
    ++m_totalDepth;
    bool succeeded = false;
    // Retry runs the command again from its start. Ignore leaves the loop with false, and so does
    // Abort after it has told the program to quit.
    for (Answer answer = Answer::Retry; answer == Answer::Retry && !succeeded;) {
        std::exception_ptr fault;
        try {
            command();
            succeeded = true;
        } catch (const std::exception&) {
            fault = std::current_exception();
        }
        if (fault && (answer = handle(fault)) == Answer::Abort)
            quit();
    }
    // Runs before the count drops, so isBusy still holds while states are refreshed.
    if (m_depth == 1)
        finishCommand();
    --m_depth;
    // m_depth starts anew under a modal form, but m_totalDepth does not. If a command opened the
    // form and a second one closes it, the total falls from 2 to 1 and the frame is kept until the
    // first has returned, as it may still use it.
    if (--m_totalDepth == 0) {
        for (QWidget* frame : std::exchange(m_closed, {}))
            frame->deleteLater();
    }
    return succeeded;
}

bool Desk::mayRun(const BaseForm* form, const QWidget* control,
                  const std::function<bool()>& enabled)
{
    const auto refused = [this](Right right) {
        m_app.msgBox(m_app.missingRight(right), box::exclamation);
        return false;
    };
    for (const Right right : form ? form->commandRights(control) : std::vector<Right>()) {
        if (!m_app.getUserRight(right))
            return refused(right);
    }
    // No value means allowed. Right::None means that the rule failed for a reason other than a
    // right, which refuses without a message; any other right is named to the clerk.
    const std::optional<Right> denied = enabled ? m_app.deniedBy(enabled) : std::nullopt;
    if (denied && *denied != Right::None)
        return refused(*denied);
    return !denied;
}

bool Desk::runInBackground(const std::function<void()>& command)
{
    if (isServerAway())
        return false;
    // The result of run would not do here: it is also true when the lost connection was dealt with
    // inside the command.
    bool finished = false;
    run([&] {
        try {
            command();
            finished = true;
        } catch (const StoreError& error) {
            using enum StoreError::Kind;
            if (error.kind() != ConnectionLost && error.kind() != Unreachable)
                throw;
            serverIsAway();
        }
    });
    return finished;
}

void Desk::serverIsAway()
{
    // Trying to reach a server that is away can hold the window up for seconds.
    constexpr int pause = 20'000;
    m_serverAway = QDeadlineTimer(pause);
    statusBar()->showMessage("Der Datenbankserver ist nicht erreichbar.", pause);
}

Answer Desk::handle(const std::exception_ptr& fault)
{
    // `fault` keeps the exception alive, so the handler need not wait inside the catch block.
    const std::exception* error = nullptr;
    try {
        std::rethrow_exception(fault);
    } catch (const std::exception& caught) {
        error = &caught;
    }
    // If the handler itself throws, the original fault is shown in a plain box and ignored, so
    // that run does not try again.
    try {
        if (m_faultHandler)
            return m_faultHandler(*error);
    } catch (const std::exception&) {
        // The clerk must still hear of the first fault.
    }
    m_speaker->messageBox(QString("Es ist ein Fehler aufgetreten.\n\n") + error->what(), box::stop,
                          {});
    return Answer::Ignore;
}

void Desk::finishCommand()
{
    m_speaker->progress({});
    m_app.texts().storeNewTexts();
    try {
        updateState();
    } catch (const std::exception& error) {
        // A dialog here would come again after every command.
        statusBar()->showMessage(QString(error.what()).section(u'\n', 0, 0), 10000);
    }
}

void Desk::updateState()
{
    m_actions.update();
    m_stateChanged.notify();
}

void Desk::quit()
{
    // Exiting ends every event loop, also those of the modal forms.
    for (const Window& window : m_windows)
        window.form->markClosed();
    QCoreApplication::exit();
}

void Desk::closeEvent(QCloseEvent* event)
{
    // Qt is not to close the window itself; the close request, or quit without one, decides what
    // happens.
    event->ignore();
    run([this] { m_closeRequest ? m_closeRequest() : quit(); });
}

bool Desk::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sits on the viewport of the MDI area, so frames are brought back whenever the
    // space for them changes.
    if (event->type() == QEvent::Resize) {
        for (const Window& window : m_windows)
            window.frame->keepOnDesk();
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace fondara

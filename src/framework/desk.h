#pragma once

#include "framework/actions.h"
#include "framework/registry.h"
#include "framework/speaker.h"
#include "shell/logic/app.h"

#include <QDeadlineTimer>
#include <QMainWindow>

class QEventLoop;
class QMdiArea;

namespace fondara {

class Frame;

/// The main window: it holds the forms, knows which is active and which are blocked, and is the
/// boundary at which every command's faults are caught.
class Desk : public QMainWindow
{
public:
    /// `app` must outlive it.
    explicit Desk(App& app);
    ~Desk() override;

    App& app() const { return m_app; }
    Registry& registry() { return m_registry; }
    Actions& commands() { return m_actions; }
    Speaker& speaker() { return *m_speaker; }

    // Commands.

    /// Runs what a key, a click or a timer asks for. A fault goes to the fault handler, and makes
    /// this false unless a retry succeeds. Every Qt event or signal that reaches a store or a
    /// form's code must pass through here.
    bool run(const std::function<void()>& command);
    /// False between commands, also while a modal form waits for the clerk. Timers check it.
    bool isBusy() const { return m_depth > 0; }
    /// Likewise for what no clerk asked for, such as a timer's refresh. While the server is away
    /// it is not run; its losing the connection is said in the status line, not as a fault, and
    /// makes the server count as away for a while. True when it has run to its end.
    bool runInBackground(const std::function<void()>& command);
    /// Asks, inside a command and so as stored now, every right that guards it: those that `form`
    /// needs for a command from `control` (BaseForm::commandRights), and those that `enabled`
    /// asks. A missing right is named in a box; a rule that fails for another reason, as when
    /// there is no row any more, does nothing without a word. Every button, toolbar entry, key
    /// and menu entry passes through here.
    bool mayRun(const BaseForm* form, const QWidget* control, const std::function<bool()>& enabled);
    /// After a connection that failed, for twenty seconds or until the server answers again.
    bool isServerAway() const { return !m_serverAway.hasExpired(); }
    void serverIsAway();
    void serverIsBack() { m_serverAway = QDeadlineTimer(); }

    /// Shows and logs a fault, and answers Retry, Ignore or Abort.
    using FaultHandler = std::function<Answer(const std::exception&)>;
    void setFaultHandler(FaultHandler handler) { m_faultHandler = std::move(handler); }

    /// Tells, after each command and each refresh of a form, that rights and states may differ.
    Notifier<>& stateChanged() { return m_stateChanged; }
    void updateState();

    /// What the close box of the main window does.
    void onCloseRequest(std::function<void()> request) { m_closeRequest = std::move(request); }
    /// Ends the program without a question.
    void quit();

    // Forms.

    /// Opens the window registered as `name`. For a modal one this returns when it has closed,
    /// with its `uRetVal`. Null when it does not open, as without its opening right.
    Value doForm(const QString& name, const Arguments& arguments = {});
    /// Likewise for a form of the caller's own subsystem, constructed from this and `arguments`.
    template<class Form, class... Args>
    Value doForm(Args&&... arguments)
    {
        return open({}, Registry::entryFor<Form>([&](Desk& desk, const Arguments&) {
                        return std::make_unique<Form>(desk, std::forward<Args>(arguments)...);
                    }),
                    {});
    }
    /// Shows a second, non-modal window that is usable whenever `owner` is, and closes with it.
    BaseForm& openCompanion(BaseForm& owner, std::unique_ptr<BaseForm> form);
    void setFormVisible(BaseForm& form, bool visible);

    BaseForm* activeForm() const { return m_active; }
    /// It is the active form, or its companion is.
    bool isInFront(const BaseForm& form);
    /// The open forms, the one last active at the end.
    std::vector<BaseForm*> forms() const;
    /// By the name under which it is registered, or by its own.
    BaseForm* findForm(const QString& name) const;
    void activate(BaseForm& form);
    void activateNext();
    /// Closes it without a question; see BaseForm::release.
    void dismiss(BaseForm& form);

private:
    struct Window
    {
        BaseForm* form;
        Frame* frame;
        QString name;
        BaseForm* owner;
        Cursor* selectedBefore;
        int layer; ///< how many modal forms there are up to this one
        QEventLoop* loop = nullptr;
    };

    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    Answer handle(const std::exception_ptr& fault);
    void finishCommand();

    Value open(const QString& name, const Registry::Entry& entry, const Arguments& arguments);
    BaseForm& place(std::unique_ptr<BaseForm> form, Window window);
    Value waitFor(BaseForm& form);
    Window* windowOf(const BaseForm* form);
    int topLayer() const;
    void updateBlocking();
    void makeActive(BaseForm* form, bool tellIt);
    /// Until the next turn of an event loop, where the caller of a modal form takes up its work.
    void holdPainting();
    void frameActivated(const QWidget* frame);
    void raiseCompanions();

    App& m_app;
    QMdiArea* m_area;
    Registry m_registry;
    Actions m_actions;
    std::unique_ptr<Speaker> m_speaker;
    FaultHandler m_faultHandler;
    std::function<void()> m_closeRequest;
    Notifier<> m_stateChanged;

    int m_depth = 0;      ///< commands running since the innermost modal form began to wait
    int m_totalDepth = 0; ///< all commands running
    bool m_isArranging = false;
    QDeadlineTimer m_serverAway;
    std::vector<Window> m_windows;
    std::vector<QWidget*> m_closed; ///< deleted once no command can be using them
    BaseForm* m_active = nullptr;
};

} // namespace fondara

#pragma once

#include "framework/desk.h"

namespace fondara {

enum class FirstWindow { None, Open };

/// One running workstation with all of its subsystems.
class Application
{
public:
    /// `workstation` is the name by which it is known; by default the network user's.
    explicit Application(const QString& programFolder, const QString& workstation = {});

    App& app() { return m_app; }
    Desk& desk() { return m_desk; }

    /// The whole run, from the start to the end of the event loop. Gives the exit code.
    int exec(FirstWindow firstWindow = FirstWindow::Open);
    /// Runs `step` once the clerk has logged in, before the first window opens.
    void afterStart(std::function<void(App&)> step) { m_afterStart = std::move(step); }

private:
    /// The start check with the log-in, then menu and toolbars. False when the program must end.
    bool start();

    App m_app;
    Desk m_desk{m_app};
    std::function<void(App&)> m_afterStart;
};

} // namespace fondara

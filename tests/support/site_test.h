#pragma once

// An installation with as many workstations as a test needs, each with stores of its own.

#include "shell/logic/start_check.h"
#include "support/test_installation.h"

namespace fondara {

/// A workstation without windows, which notes what it would have shown.
struct QuietWorkstation : App, Dialogs
{
    QuietWorkstation(const QString& home, const QString& name);
    ~QuietWorkstation() override;

    /// The whole start check, with the system user logging in.
    StartResult start();

    Store& program() { return workspace().store(Place::Program); }
    Store& local() { return workspace().store(Place::Local); }
    /// The texts of the activity protocol.
    QStringList activities();

    Answer messageBox(const QString& text, int, const QString&) override;
    QString activeCaption() const override { return {}; }
    void notice(const QString& text) override { notices << text; }
    void waitForKey(const QString& text) override { notices << text; }
    void progress(const QString&) override {}

    QStringList boxes;
    QStringList notices;
    Answer answer = Answer::Ok;
    bool wasAskedForPaths = false;
};

/// Another workstation of the installation in `home`, with `userId` logged in by `typed`;
/// nothing when the log-in fails.
std::unique_ptr<QuietWorkstation> loggedIn(const QString& home, const QString& name, int userId,
                                           const QString& typed);

class SiteTest : public EngineTest
{
protected:
    std::unique_ptr<QuietWorkstation> workstation(const QString& name) const;
    std::unique_ptr<QuietWorkstation> started(const QString& name) const;

    TestInstallation site{folder(), engine()};
};

} // namespace fondara

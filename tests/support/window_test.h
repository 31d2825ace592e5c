#pragma once

#include "support/test_installation.h"
#include "support/workstation.h"

#include <QPaintEvent>
#include <QRegion>

namespace fondara {

/// A test of windows: a new installation, and a driver for the real program on it. Put the rows
/// that the test needs into `store`, then call start().
class WindowTest : public EngineTest
{
protected:
    WindowTest();
    /// Fails the test when the program has logged an error.
    void TearDown() override;

    /// Logs in as the system user, or as `user`, and closes the first window.
    void start(const QString& user = {});
    /// Fills the installation with the demo data.
    void loadDemo();

    /// A user with the system user's password and clerk, and every right but `lacking`.
    void addUser(const QString& name, const std::vector<Right>& lacking);

    TestInstallation site{folder(), engine()};
    Selection selection;
    /// Another workstation's line to the data.
    std::unique_ptr<Store> store = site.openData();
    WindowDriver ui;
    bool expectsLoggedErrors = false;
};

/// All that a widget has been asked to paint while this lives.
class Painted : public QObject
{
public:
    explicit Painted(QWidget& widget) { widget.installEventFilter(this); }
    QRegion region;

private:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

} // namespace fondara

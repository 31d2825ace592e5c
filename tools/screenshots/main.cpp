// fondara-screenshots DIR [FILTER]: a picture of every registered window, on the demo data.

#include "example/installation.h"
#include "screenshots/scenes.h"
#include "shell/logic/password.h"
#include "support/offscreen.h"
#include "support/workstation.h"

#include <QApplication>
#include <QTemporaryDir>

#include <iostream>

using namespace fondara;

namespace {

void play(const QString& window, const QString& folder)
{
    // An installation for each, so that no scene depends on what another has left.
    const QTemporaryDir temporary;
    const Workstation workstation{temporary.filePath("Fondara"), "bild"};
    *example::install({.programFolder = workstation.home}, workstation.password,
                      example::Size::Demo);

    // Declared after the temporary folder, the driver is destroyed before it, so the
    // installation's files outlast the running program.
    WindowDriver ui;
    startWorkstation(ui, workstation);
    playScene(window, ui, [&](const QString& suffix) {
        // Hidden afresh at each shot, so that a notice raised between two shots stays out of the
        // later picture.
        ui.act([&] { ui.desk().findChild<QWidget*>("notice")->hide(); });
        // In the window "graph", the suffix "editor" gives graph-editor.png and no suffix gives
        // graph.png; a repeated suffix leads to the same file name.
        const QString name = suffix.isEmpty() ? window : window + '-' + suffix;
        ui.screenshot(QDir(folder).filePath(name + ".png"));
    });
}

} // namespace

int main(int argc, char** argv)
{
    fondara::paintOffscreen();
    qputenv("QT_LOGGING_RULES", "default.warning=false");
    const QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    // mkpath() also succeeds for a folder that already exists. A leading dash, as in --help, leads
    // to the usage text.
    if (arguments.size() < 2 || arguments[1].startsWith(u'-') || !QDir().mkpath(arguments[1])) {
        std::cerr << "Usage: fondara-screenshots DIR [FILTER]\n";
        return 2;
    }
    password::setCost(password::Cost::Minimal);

    int failures = 0;
    for (const QString& window : allWindows()) {
        // Without a second argument the pattern is empty and matches every name. It is not
        // anchored, so "graph" also selects frmgraphedit.
        if (!window.contains(QRegularExpression(arguments.value(2))))
            continue;
        try {
            play(window, arguments[1]);
            std::cout << window.toStdString() << '\n';
        } catch (const std::exception& fault) {
            // A failing window is counted and the loop goes on, so one run reports them all.
            std::cerr << window.toStdString() << " FAILED: " << fault.what() << '\n';
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

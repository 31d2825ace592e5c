// fondara: the program that the clerks work in.

#include "app/application.h"
#include "app/wiring.h"
#include "base/german.h"
#include "desktop/machine.h"
#include "store/location.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>

#include <iostream>
#include <optional>

namespace {

// Needs a living application object, because the default of home is the folder of the running
// executable.
void describeOptions(QCommandLineParser& parser)
{
    parser.setApplicationDescription("Gebäude, Bauprojekte und ihre Finanzierung.");
    fondara::german::addHelpOption(parser);
    parser.addVersionOption();
    parser.addOption({"home", "Der Programmordner (Vorgabe: der Ordner dieses Programms).", "DIR",
                      QCoreApplication::applicationDirPath()});
    parser.addOption(
        {"workstation", "Der Name dieses Arbeitsplatzes (Vorgabe: der Netzwerkbenutzer).", "NAME"});
    // The names come from archiveRepairs(), so the help text and the check in main follow one
    // list.
    parser.addOption({"pflege",
                      "Bringt nach der Anmeldung die Auswertungsarchive älterer Tage auf den "
                      "heutigen Stand: "
                          + fondara::archiveRepairs().join(", ") + ", in dieser Reihenfolge.",
                      "NAME"});
    parser.addPositionalArgument("anwendung", "Die Anwendung; es gibt nur MAWRIT.", "[MAWRIT]");
}

/// The set-up makes none among the programs, but one may have been copied there.
bool isInstallation(const QString& folder)
{
    // Either of the two files is enough.
    return QFileInfo::exists(fondara::Location::ofProgram(folder).file)
           || QFileInfo::exists(fondara::Server::settingsFile(folder));
}

int fail(const QString& message)
{
    std::cerr << qPrintable(message) << '\n';
    return EXIT_FAILURE;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication::setApplicationName("Fondara");
    QCoreApplication::setApplicationVersion(FONDARA_VERSION);
    // The options are read before a window is made, which needs a display: so each answer is
    // German, also where there is none.
    auto console = std::make_optional<QCoreApplication>(argc, argv);
    fondara::german::translateQt();
    QCommandLineParser parser;
    describeOptions(parser);
    fondara::german::processCommandLine(parser);

    // A missing argument counts as MAWRIT. Case and surrounding blanks are ignored below, so
    // "mawrit " passes too.
    const QString anwendung = parser.positionalArguments().value(0, "MAWRIT");
    if (anwendung.trimmed().toUpper() != "MAWRIT")
        return fail("Unbekannte Anwendung: " + anwendung);
    const QString repair = parser.value("pflege");
    // Without the option the value is empty and must pass; an empty name that was given is
    // refused.
    if (parser.isSet("pflege") && !fondara::archiveRepairs().contains(repair))
        return fail("Unbekannte Pflege: " + repair);
    // QT_QPA_PLATFORM can choose a Qt platform that needs no display, such as offscreen, so a set
    // value skips this check.
    if (!fondara::desktop::hasDisplay() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        return fail("Fondara ist ein Programm mit Fenstern und findet keine Anzeige: DISPLAY "
                    "und WAYLAND_DISPLAY sind nicht gesetzt.");
    }
    const QString home = parser.value("home");
    // Only the default folder is tested; one named with --home is taken as it stands.
    if (!parser.isSet("home") && !isInstallation(home)) {
        return fail("In " + QDir::toNativeSeparators(home)
                    + " liegen die Programme selbst und keine Installation. Nennen Sie den "
                      "Programmordner mit --home DIR.");
    }
    const QString workstationName = parser.value("workstation");
    // Qt allows one application object at a time, so this one must go before the QApplication is
    // made.
    console.reset();

    const QApplication windows(argc, argv);
    // Qt keeps translators with the application object, so the new one needs its own.
    fondara::german::translateQt();
    // The event loop then ends by an explicit quit and not when the last window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    fondara::Application workstation(home, workstationName);
    // The name is captured by value, since the step runs later, from within exec.
    if (!repair.isEmpty())
        workstation.afterStart([repair](fondara::App& app) { runArchiveRepair(app, repair); });
    workstation.desk().setWindowState(Qt::WindowMaximized);
    return workstation.exec();
}

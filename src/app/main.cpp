// fondara: the program that the clerks work in.

#include "app/application.h"
#include "app/wiring.h"
#include "base/german.h"
#include "office/report/hyphenation.h"

#include <QApplication>
#include <QCommandLineParser>

#include <iostream>

namespace {

/// Help and the version are text, and so need no display.
bool asksOnlyForText(int argc, char** argv)
{
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        for (const std::string_view text :
             {"-h", "-?", "--help", "--help-all", "-v", "--version"}) {
            if (argument == text)
                return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    const std::unique_ptr<QCoreApplication> application =
        asksOnlyForText(argc, argv) ? std::make_unique<QCoreApplication>(argc, argv)
                                    : std::make_unique<QApplication>(argc, argv);
    QCoreApplication::setApplicationName("Fondara");
    QCoreApplication::setApplicationVersion(FONDARA_VERSION);
    fondara::german::translateQt();

    QCommandLineParser parser;
    parser.setApplicationDescription("Gebäude, Bauprojekte und ihre Finanzierung.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({"home", "Der Programmordner (Vorgabe: der Ordner dieses Programms).", "DIR",
                      QCoreApplication::applicationDirPath()});
    parser.addOption(
        {"workstation", "Der Name dieses Arbeitsplatzes (Vorgabe: der Netzwerkbenutzer).", "NAME"});
    parser.addOption({"pflege",
                      "Bringt nach der Anmeldung die Auswertungsarchive älterer Tage auf den "
                      "heutigen Stand: "
                          + fondara::archiveRepairs().join(", ") + ", in dieser Reihenfolge.",
                      "NAME"});
    parser.addPositionalArgument("anwendung", "Die Anwendung; es gibt nur MAWRIT.", "[MAWRIT]");
    parser.process(*application);

    const QString anwendung = parser.positionalArguments().value(0, "MAWRIT");
    if (anwendung.trimmed().toUpper() != "MAWRIT") {
        std::cerr << "Unbekannte Anwendung: " << qPrintable(anwendung) << '\n';
        return EXIT_FAILURE;
    }
    const QString repair = parser.value("pflege");
    if (parser.isSet("pflege") && !fondara::archiveRepairs().contains(repair)) {
        std::cerr << "Unbekannte Pflege: " << qPrintable(repair) << '\n';
        return EXIT_FAILURE;
    }
    QApplication::setQuitOnLastWindowClosed(false);
    fondara::report::prepareSyllableBreaks();
    fondara::Application workstation(parser.value("home"), parser.value("workstation"));
    if (parser.isSet("pflege"))
        workstation.afterStart([repair](fondara::App& app) { runArchiveRepair(app, repair); });
    workstation.desk().setWindowState(Qt::WindowMaximized);
    return workstation.exec();
}

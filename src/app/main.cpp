// fondara: the program that the clerks work in.

#include "app/application.h"

#include <QApplication>
#include <QCommandLineParser>

#include <iostream>

int main(int argc, char** argv)
{
    const QApplication windows(argc, argv);
    QApplication::setApplicationName("Fondara");
    QApplication::setQuitOnLastWindowClosed(false);

    QCommandLineParser parser;
    parser.setApplicationDescription("Gebäude, Bauprojekte und ihre Finanzierung.");
    parser.addHelpOption();
    parser.addOption({"home", "Der Programmordner (Vorgabe: der Ordner dieses Programms).", "DIR",
                      QApplication::applicationDirPath()});
    parser.addOption(
        {"workstation", "Der Name dieses Arbeitsplatzes (Vorgabe: der Netzwerkbenutzer).", "NAME"});
    parser.addPositionalArgument("anwendung", "Die Anwendung; es gibt nur MAWRIT.", "[MAWRIT]");
    parser.process(windows);

    const QString application = parser.positionalArguments().value(0, "MAWRIT");
    if (application.trimmed().toUpper() != "MAWRIT") {
        std::cerr << "Unbekannte Anwendung: " << qPrintable(application) << '\n';
        return EXIT_FAILURE;
    }
    fondara::Application workstation(parser.value("home"), parser.value("workstation"));
    workstation.desk().setWindowState(Qt::WindowMaximized);
    return workstation.exec();
}

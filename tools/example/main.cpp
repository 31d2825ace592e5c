// fondara-example: makes a new installation that is filled with example data.

#include "example/installation.h"
#include "setup/logic/command_line.h"
#include "setup/logic/first_rows.h"
#include "shell/logic/password.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <iostream>

namespace fondara::example {

namespace {

// Parsing ends the program itself on --help or an unknown option, so run() only sees a command
// line that could be read. The server options must be declared before process(), or it would
// reject them.
void parse(QCommandLineParser& parser)
{
    parser.setApplicationDescription(
        "Richtet eine neue Installation mit Beispieldaten ein und nennt ihr Kennwort.");
    parser.addHelpOption();
    parser.addOption({"home", "Der Programmordner der neuen Installation.", "DIR"});
    parser.addOption({"size", "demo (Vorgabe), medium oder large.", "SIZE", "demo"});
    parser.addOption({"seed", "Eine andere Zahl ergibt andere Daten (Vorgabe: 1).", "N", "1"});
    setup::addServerOptions(parser);
    parser.process(*QCoreApplication::instance());
}

/// Gives what to tell the user.
Result<QString> run(const QCommandLineParser& parser)
{
    const std::map<QString, Size> sizes{
        {"demo", Size::Demo}, {"medium", Size::Medium}, {"large", Size::Large}};
    const auto size = sizes.find(parser.value("size"));
    // The names are compared exactly, so "Demo" with a capital letter is refused.
    if (size == sizes.end())
        return refuse("Die Größe ist demo, medium oder large.");
    // A failed conversion also yields 0, which is a valid seed, so the flag has to tell the two
    // apart.
    bool isNumber = false;
    const quint64 seed = parser.value("seed").toULongLong(&isNumber);
    if (!isNumber)
        return refuse("Nach --seed steht eine ganze Zahl ohne Vorzeichen.");
    const Result<setup::Target> target = setup::targetOf(parser);
    if (!target)
        return target.failure();

    // Size, seed and target are accepted by now, so a wrong option ends the run before install()
    // is called.
    const QString drawn = password::draw();
    if (const Outcome installed = install(*target, drawn, size->second, seed); !installed)
        return installed.failure();
    // A single arg() call fills all four places in one pass, so a percent sign in the folder or
    // the password is not taken for another place.
    return QString("Die Beispieldaten liegen in %1.\nBenutzer: %2 (alle Rechte) oder %3 (nur "
                   "Kontenübersicht)\nKennwort: %4")
        .arg(target->programFolder, setup::systemUserName(*openData(target->programFolder)),
             accountUser, drawn);
}

} // namespace

} // namespace fondara::example

int main(int argc, char** argv)
{
    // parse() reaches the arguments through QCoreApplication::instance(), so this object has to
    // exist first.
    const QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    fondara::example::parse(parser);
    // Refusals come back in the Result and other failures as exceptions; both end with a message
    // on the error stream and EXIT_FAILURE.
    try {
        const fondara::Result<QString> report = fondara::example::run(parser);
        if (report) {
            std::cout << qPrintable(*report) << '\n';
            return EXIT_SUCCESS;
        }
        std::cerr << qPrintable(report.message()) << '\n';
    } catch (const std::exception& error) {
        std::cerr << "Die Beispieldaten konnten nicht angelegt werden: " << error.what() << '\n';
    }
    return EXIT_FAILURE;
}

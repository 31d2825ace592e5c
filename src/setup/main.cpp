// fondara-setup: creates an installation, or brings one up to date.

#include "base/german.h"
#include "desktop/machine.h"
#include "desktop/terminal.h"
#include "setup/logic/command_line.h"
#include "setup/logic/first_password.h"
#include "setup/logic/installation.h"
#include "setup/ui/password_dialog.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>

#include <iostream>

namespace fondara::setup {

namespace {

// Defines all options before the line is processed, since targetOf() later reads --home and the
// server options by name. An application object must exist by then, because applicationDirPath()
// depends on it. That default is a folder which the installation refuses, so a run without --home
// ends with a message that names the option.
void parse(QCommandLineParser& parser)
{
    parser.setApplicationDescription(
        "Richtet Fondara ein oder bringt eine Installation auf den neuesten Stand. Ohne Angaben "
        "zu einem Server liegen die Daten im Programmordner. Das erste Kennwort wird am Terminal "
        "erfragt, von der Standardeingabe gelesen oder in einem Fenster erfragt.");
    german::addHelpOption(parser);
    parser.addVersionOption();
    parser.addOption({"home", "Der Programmordner; nicht der Ordner, in dem dieses Programm liegt.",
                      "DIR", QCoreApplication::applicationDirPath()});
    parser.addOption({"dialog", "Das Kennwort in einem Fenster erfragen."});
    addServerOptions(parser);
    german::processCommandLine(parser);
}

// Asks until both entries agree and pass the check. An empty result means that the input ended, at
// either prompt, and not that an empty password was typed.
std::optional<QString> askAtTerminal(const Target& target)
{
    // Request and complaints go to the error stream, which leaves standard output to the final
    // notes.
    std::cerr << qPrintable(passwordRequest(target.programFolder)) << '\n';
    while (const auto typed = desktop::readSecret("Kennwort: ")) {
        const auto repeated = desktop::readSecret("Wiederholung: ");
        if (!repeated)
            break;
        const Outcome checked = checkFirstPassword(*typed, *repeated);
        if (checked)
            return typed;
        std::cerr << qPrintable(checked.message()) << '\n';
    }
    return {};
}

int fail(const QString& message)
{
    std::cerr << qPrintable(message) << '\n';
    return EXIT_FAILURE;
}

int failWithoutPassword()
{
    return fail("Ohne ein Kennwort für den Systembenutzer wird nichts eingerichtet.");
}

int report(const Result<QStringList>& installed)
{
    if (!installed)
        return fail(installed.message());
    std::cout << qPrintable(installed->join('\n')) << '\n';
    return EXIT_SUCCESS;
}

// Needs a running QApplication. The outcome is shown in a message box and then goes through
// report() as well, which prints it and supplies the exit code.
int installWithWindows(const Target& target)
{
    PasswordDialog dialog(target.programFolder);
    if (dialog.exec() != QDialog::Accepted)
        return failWithoutPassword();
    const Result<QStringList> installed = install(target, dialog.password());
    QMessageBox(installed ? QMessageBox::Information : QMessageBox::Critical, dialog.windowTitle(),
                installed ? installed->join('\n') : installed.message())
        .exec();
    return report(installed);
}

int run(int argc, char** argv)
{
    // On a server there is no display, so windows are started only when they are needed.
    std::optional<QCoreApplication> console(std::in_place, argc, argv);
    QCoreApplication::setApplicationVersion(FONDARA_VERSION);
    german::translateQt();
    QCommandLineParser parser;
    parse(parser);
    const Result<Target> target = targetOf(parser);
    if (!target)
        return fail(target.message());
    // Asked before any password, so that a target which is refused anyway costs the user no
    // typing. The result has two layers: !isNew is a refusal, !*isNew an answer, namely that no
    // system user has to be created.
    const Result<bool> isNew = needsPassword(*target);
    if (!isNew)
        return fail(isNew.message());
    // The password can stay empty, because nothing on this path sets one.
    if (!*isNew)
        return report(install(*target, {}));

    if (!parser.isSet("dialog")) {
        // Without a terminal, one line of standard input is taken as the password, unprompted and
        // not repeated; install() still refuses a blank one.
        const bool isTyped = desktop::inputIsTerminal();
        if (const auto password = isTyped ? askAtTerminal(*target) : desktop::readSecret({}))
            return report(install(*target, *password));
        // Whoever broke off at the terminal gets no window on top. Only when standard input gave
        // nothing does the run go on to the dialog.
        if (isTyped)
            return failWithoutPassword();
    }
    // Has to precede QApplication, which ends the process when it cannot reach a display.
    if (!desktop::hasDisplay()) {
        return fail("Ohne ein Kennwort für den Systembenutzer wird nichts eingerichtet. Um es zu "
                    "erfragen, braucht fondara-setup ein Terminal oder eine Anzeige (DISPLAY oder "
                    "WAYLAND_DISPLAY); ein Skript gibt es als eine Zeile der Standardeingabe.");
    }
    // Qt allows one application object at a time, so the console one must be gone before the next
    // is built.
    console.reset();
    const QApplication windows(argc, argv);
    return installWithWindows(*target);
}

} // namespace

} // namespace fondara::setup

int main(int argc, char** argv)
{
    return fondara::setup::run(argc, argv);
}

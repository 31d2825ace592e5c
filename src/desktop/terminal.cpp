#include "desktop/terminal.h"

#include <QScopeGuard>

#include <csignal>
#include <iostream>
#include <termios.h>
#include <unistd.h>

namespace fondara::desktop {

namespace {

termios usualMode;

void showTyping()
{
    tcsetattr(STDIN_FILENO, TCSANOW, &usualMode);
}

/// Ctrl+C must not leave the terminal blind.
void interrupt(int number)
{
    showTyping();
    std::signal(number, SIG_DFL);
    std::raise(number);
}

std::optional<QString> readLine()
{
    std::string line;
    if (!std::getline(std::cin, line))
        return {};
    return QString::fromLocal8Bit(line).remove('\r');
}

} // namespace

bool inputIsTerminal()
{
    return isatty(STDIN_FILENO);
}

std::optional<QString> readSecret(const QString& prompt)
{
    if (tcgetattr(STDIN_FILENO, &usualMode) != 0)
        return readLine();

    termios blind = usualMode;
    blind.c_lflag = (blind.c_lflag & ~tcflag_t(ECHO)) | ECHONL;
    const auto usualHandler = std::signal(SIGINT, interrupt);
    const auto restore = qScopeGuard([&] {
        showTyping();
        std::signal(SIGINT, usualHandler);
    });
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &blind);
    std::cerr << qPrintable(prompt) << std::flush;
    return readLine();
}

} // namespace fondara::desktop

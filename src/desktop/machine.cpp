#include "desktop/machine.h"

#include <QSysInfo>

#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

namespace fondara::desktop {

QString computerName()
{
    return QSysInfo::machineHostName().section('.', 0, 0);
}

QString userName()
{
    for (const char* variable : {"USER", "USERNAME", "LOGNAME"}) {
        if (!qEnvironmentVariableIsEmpty(variable))
            return qEnvironmentVariable(variable);
    }
    const passwd* account = getpwuid(getuid());
    return account ? QString::fromLocal8Bit(account->pw_name) : QString::number(getuid());
}

QString ownerName()
{
    const passwd* account = getpwuid(getuid());
    return account ? QString::fromLocal8Bit(account->pw_gecos).section(',', 0, 0) : QString();
}

bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY")
           || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

Memory memory()
{
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return {.usedByProgram = qint64(usage.ru_maxrss) * 1024,
            .available = qint64(std::max(0L, sysconf(_SC_AVPHYS_PAGES))) * sysconf(_SC_PAGESIZE)};
}

} // namespace fondara::desktop

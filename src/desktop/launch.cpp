#include "desktop/launch.h"

#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace fondara::desktop {

namespace {

#ifdef Q_OS_WIN
constexpr auto opener = "explorer.exe";
#else
constexpr auto opener = "xdg-open";
#endif

Launcher replacement;

/// Only the absolute folders of the search path: "." or an empty entry there stands for whatever
/// folder the workstation was started in, a shared one among them.
QString findInSearchPath(const QString& name)
{
    QStringList folders = qEnvironmentVariable("PATH").split(QDir::listSeparator());
    folders.removeIf([](const QString& folder) { return !QDir::isAbsolutePath(folder); });
    return folders.isEmpty() ? QString() : QStandardPaths::findExecutable(name, folders);
}

} // namespace

Outcome openFile(const QString& path, const QString& program)
{
    const QFileInfo file(path);
    if (!file.exists())
        return refuse("Die Datei " + QDir::toNativeSeparators(path) + " ist nicht vorhanden.");
    // An absolute path cannot be taken for an option or an address.
    return startProgram(program.isEmpty() ? opener : program,
                        {QDir::toNativeSeparators(file.absoluteFilePath())});
}

Outcome openAddress(const QString& address)
{
    const QUrl url(address.trimmed());
    if (!url.isValid() || !QStringList{"http", "https", "mailto"}.contains(url.scheme()))
        return refuse("Die Adresse " + address + " kann nicht geöffnet werden.");
    return startProgram(opener, {url.toString(QUrl::FullyEncoded)});
}

Outcome startProgram(const QString& program, const QStringList& arguments)
{
    if (replacement ? replacement(program, arguments) : QProcess::startDetached(program, arguments))
        return {};
    return refuse("Das Programm " + program + " konnte nicht gestartet werden.");
}

QString findProgram(const QString& program)
{
    const QString name = program.trimmed();
    if (name.isEmpty())
        return {};
    const QFileInfo file(name);
    if (name.contains(u'/') || name.contains(u'\\')) {
        // Relative to the working folder, a name would run whatever somebody put there.
        if (!file.isAbsolute())
            return {};
        return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
    }
    return findInSearchPath(name);
}

QString systemInfoProgram()
{
    for (const char* name : {"msinfo32", "kinfocenter", "hardinfo", "gnome-system-monitor"}) {
        if (const QString path = findInSearchPath(name); !path.isEmpty())
            return path;
    }
    return {};
}

void setLauncher(Launcher launcher)
{
    replacement = std::move(launcher);
}

} // namespace fondara::desktop

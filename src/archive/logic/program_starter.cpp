/*
 * Each step builds on the one before: the setting is read from the INI file, looked up as a
 * program file, then started. Nothing is kept here between calls, so the setting is read again for
 * each of them.
 */
#include "archive/logic/program_starter.h"

#include "desktop/ini_file.h"
#include "desktop/launch.h"

#include <QDir>

namespace fondara {

namespace {

constexpr auto section = "Programme";

} // namespace

const std::vector<OfficeProgram>& officePrograms()
{
    static const std::vector<OfficeProgram> programs{
        {"Microsoft Word", "Textverarbeitung", "lowriter"},
        {"Microsoft Excel", "Tabellenkalkulation", "localc"},
        {"Microsoft Visio", "Zeichenprogramm", "lodraw"},
    };
    return programs;
}

QString programSetting(const App& app, const OfficeProgram& program)
{
    const IniFile ini(QDir(app.programFolder).filePath("vandra.ini"));
    return ini.read(section, program.setting, program.fallback).trimmed();
}

QString isAvailable(const App& app, const OfficeProgram& program)
{
    return desktop::findProgram(programSetting(app, program));
}

Outcome runApp(const App& app, const OfficeProgram& program)
{
    const QString file = isAvailable(app, program);
    // An empty path means that no program file was found, so nothing is started and the refusal
    // carries the name that the clerks know.
    if (file.isEmpty())
        return refuse(QString(program.shown) + " is not registered on this machine.");
    return desktop::startProgram(file);
}

} // namespace fondara

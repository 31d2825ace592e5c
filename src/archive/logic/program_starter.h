#pragma once

// The office programs with which a clerk makes a new file for the archive. Each is named by a
// setting of the workstation's INI file, section "Programme".

#include "base/result.h"
#include "shell/logic/app.h"

namespace fondara {

struct OfficeProgram
{
    const char* shown;    ///< in the list, as the clerks know it
    const char* setting;  ///< its key in the INI file
    const char* fallback; ///< without a setting
};

/// Word processor, spreadsheet and drawing program, in this order.
const std::vector<OfficeProgram>& officePrograms();

/// The program that the setting names; the whole of it is one path or name.
QString programSetting(const App& app, const OfficeProgram& program);
/// The program file, when it exists; else empty.
QString isAvailable(const App& app, const OfficeProgram& program);
/// Starts it detached, without a shell.
Outcome runApp(const App& app, const OfficeProgram& program);

} // namespace fondara

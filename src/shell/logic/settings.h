#pragma once

// What the installation and the workstation have set.

#include "shell/logic/app.h"

namespace fondara {

/// Reads the two options on cost positions and invoices.
void getSysParam(App& app);
/// Reads the answer period of workstations, which is at least an hour.
void getRefreshMax(App& app);

/// The program with which this workstation opens the files of one type.
struct ExternalProgram
{
    QString extension; ///< three letters in upper case
    QString program;   ///< empty when none is assigned or its file is gone

    bool operator==(const ExternalProgram&) const = default;
};
/// What stands in the list, and is stored, in place of no program.
inline constexpr auto noExternalProgram = "Nur als Test";

/// One entry for each standard file type.
std::vector<ExternalProgram> prfAPExtProg(App& app);
void storeExternalPrograms(App& app, const std::vector<ExternalProgram>& programs);

// The INI file of the program folder.

/// Refused, with its name, when the file is there but no file to read; it is then taken as empty.
Outcome checkIniFile(const App& app);
/// The user who last logged off; 1 when nobody has.
int getApUser(const App& app);
/// Writes `nUserID` as that user, and the bold-type setting.
void setApUser(const App& app);
void getFontBold(App& app);
QString getNetzInfo(const App& app);

/// Tells whether `cHelpFile` can be used; with `tell`, also the clerk.
bool aktivHelp(App& app, bool tell = false);

/// The next number of a named counter; 0 when it has run out.
int getKey(Store& data, const QString& counter);

} // namespace fondara

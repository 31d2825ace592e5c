/*
 * Reads and writes settings from three places: the `sysparam` row in the data store, this
 * workstation's row in `approtokoll`, and the INI file in the program folder. Most readers put
 * their result into `app` or fall back to a default when nothing is stored. `getKey` stands apart
 * and hands out numbers from the counters in `setup`.
 */
#include "shell/logic/settings.h"

#include "desktop/files.h"
#include "desktop/ini_file.h"
#include "shell/logic/workstations.h"
#include "shell/tables/users.h"
#include "shell/tables/workstations.h"

namespace fondara {

namespace {

using namespace db;

constexpr auto commonSection = "Defaults AP";
constexpr int shortestAnswerPeriod = 3600;
constexpr int extensionLength = 3;
constexpr int highestCount = 2147483646;

IniFile iniFile(const App& app)
{
    return IniFile(QDir(app.programFolder).filePath("vandra.ini"));
}

// Workstation 3 has the section "Defaults AP 3", next to the common "Defaults AP".
QString ownSection(const App& app)
{
    return QString("%1 %2").arg(commonSection).arg(app.nApId);
}

// Entries look like "#DOC#<C:/a.exe>#XLS#<C:/b.exe>". For XLS the text after "#XLS#<" is taken up
// to the next ">", which gives "C:/b.exe". A type without an entry, or a program whose file does
// not exist, gives an empty string.
QString programFor(const QString& extension, const QString& entries)
{
    const QString program = entries.section('#' + extension + "#<", 1).section(u'>', 0, 0);
    return desktop::fileExists(program) ? program : QString();
}

} // namespace

void getSysParam(App& app)
{
    if (const std::optional<Row> row = app.data().first(sysparam)) {
        app.lProtKGrp = (*row)[sysparam.protkgrp];
        app.lProtEr = (*row)[sysparam.proter];
    }
}

void getRefreshMax(App& app)
{
    const int stored = app.data().first(sysparam).value_or(Row(sysparam))[sysparam.refresh_max];
    // A stored value of 600 is raised to 3600. With nothing positive stored, the present
    // `nRefreshMax` is used, under the same lower limit.
    app.nRefreshMax = std::max(stored > 0 ? stored : app.nRefreshMax, shortestAnswerPeriod);
}

std::vector<ExternalProgram> prfAPExtProg(App& app)
{
    const QString types = app.data().first(sysparam).value_or(Row(sysparam))[sysparam.staext];
    const QString entries = workstationRow(app).value_or(Row(approtokoll))[approtokoll.extprog];
    std::vector<ExternalProgram> programs;
    for (const QString& type : types.toUpper().split(u';')) {
        // The first entry that is not three characters long ends the list, and what follows it is
        // not read. "doc;xls;" gives DOC and XLS, and the empty tail stops the loop.
        if (type.trimmed().size() != extensionLength)
            break;
        programs.push_back({type.trimmed(), programFor(type.trimmed(), entries)});
    }
    return programs;
}

void storeExternalPrograms(App& app, const std::vector<ExternalProgram>& programs)
{
    QString entries;
    for (const auto& [extension, program] : programs) {
        // `programFor` must be able to read this form. Both values go into one `arg` call, so a
        // percent sign followed by a digit in a path is not taken for a placeholder.
        entries += QString("#%1#<%2>")
                       .arg(extension.trimmed(),
                            program.trimmed().isEmpty() ? noExternalProgram : program.trimmed());
    }
    app.workspace()
        .store(Place::Program)
        .update(approtokoll, approtokoll.apnr == app.nApId, {{approtokoll.extprog, entries}});
}

Outcome checkIniFile(const App& app)
{
    if (const std::optional<QString> problem = iniFile(app).problem())
        return refuse(*problem);
    return {};
}

int getApUser(const App& app)
{
    // Workstations that start from one program folder share the file, so their own entry goes
    // first.
    const IniFile ini = iniFile(app);
    const QString anybody = ini.read(commonSection, "APUserId", QString::number(systemUserId));
    // The own section wins, then the common one, then `systemUserId`. An entry that is not a
    // number gives 0.
    return ini.read(ownSection(app), "APUserId", anybody).toInt();
}

void setApUser(const App& app)
{
    // These are conveniences: a folder that cannot be written must not keep anybody from leaving.
    const IniFile ini = iniFile(app);
    // The common entry is overwritten by whichever workstation writes last; the own entry below
    // keeps this one's user apart.
    ini.write(commonSection, "APUserId", QString::number(app.nUserID));
    ini.write(commonSection, "APUserName", app.cNetUser);
    ini.write(ownSection(app), "APUserId", QString::number(app.nUserID));
    ini.write(ownSection(app), "APPlUserFB", app.plFontBold ? "1" : "0");
}

void getFontBold(App& app)
{
    app.plFontBold = iniFile(app).read(ownSection(app), "APPlUserFB").toInt() == 1;
}

QString getNetzInfo(const App& app)
{
    return iniFile(app).read(ownSection(app), "ApInfo", "Vandra-Gast1").left(50);
}

bool aktivHelp(App& app, bool tell)
{
    // Without a help file set, nothing is said. A file that is set but missing is reported even
    // without `tell`.
    if (app.cHelpFile.isEmpty())
        return false;
    const bool isThere = desktop::fileExists(QDir(app.programFolder).filePath(app.cHelpFile));
    if (!isThere) {
        app.msgBox(
            "Hilfesystem konnte nicht aktiviert werden, da die Hilfedatei nicht gefunden wurde!");
    } else if (tell) {
        app.msgBox("Hilfesystem wurde aktiviert!");
    }
    return isThere;
}

int getKey(Store& data, const QString& counter)
{
    // Reading and raising the counter belong in one transaction, as the uniqueness of the numbers
    // rests on it. An unknown counter is created and starts at 1.
    return data.transaction([&] {
        const std::optional<Row> row =
            data.first(setup, matches(setup.tablename, counter.trimmed(), TextMatch::Whole));
        if (!row) {
            data.insert(setup, {{setup.tablename, counter.trimmed()}, {setup.value, 1}});
            return 1;
        }
        const int last = (*row)[setup.value];
        // The last number given out is 2147483646; after that each call returns 0 and leaves the
        // row as it is, so `last + 1` cannot overflow.
        if (last >= highestCount)
            return 0;
        data.update(setup, row->key(), {{setup.value, last + 1}});
        return last + 1;
    });
}

} // namespace fondara

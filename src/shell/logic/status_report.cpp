/*
 * Assembles a plain-text report of a fault and of the state the program was in. `statusReport`
 * joins sections made by separate functions: a header, the fault, the machine, the open stores and
 * cursors, and the current selection. Facts about the fault are passed in, while the rest is read
 * from the system and from `app` at the time of the call. Nothing is stored here; the caller gets
 * the text.
 */
#include "shell/logic/status_report.h"

#include "base/german.h"
#include "desktop/files.h"
#include "desktop/machine.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSysInfo>
#include <QThread>

namespace fondara {

namespace {

constexpr int labelWidth = 11;
const QString rule = '*' + QString(59, u'=');

// Pads the label and its colon to 11 characters, so "Code:" is followed by six spaces. Longer
// labels are not cut, and "nProjektId:" fills the width exactly, leaving no space before its
// value.
QString line(const QString& label, const QString& value)
{
    return (label + ':').leftJustified(labelWidth) + value;
}

QString megabytesFree(const QString& folder)
{
    // 1572864 bytes are 1.5 and show as "2 MB". Where the free space cannot be determined the text
    // is "0 MB", the same as for a full disk.
    return QString::number(qRound64(desktop::freeSpace(folder).value_or(0) / 1048576.0)) + " MB";
}

// The date and time come from `facts.moment`, not from the clock, so they stay those that the
// caller recorded.
QStringList header(const Circumstances& facts)
{
    return {rule,
            QString("* Programm: ") + errorHandlerName,
            "* Programm Version: 8.01",
            "* Programm Login: " + facts.user,
            "* Anzahl der angem. AP's: " + facts.workstations,
            "* Windows Login: " + desktop::userName(),
            "* Arbeitsstation: " + desktop::computerName(),
            "* Datum: " + german::format(facts.moment.date()) + ", "
                + german::format(facts.moment.time()),
            rule,
            ""};
}

QStringList faultLines(App& app, const Fault& fault, const ErrorContext& context)
{
    const Cursor* selected = app.workspace().selected();
    // Both pointers may be null: no cursor need be selected, and a selected one need not have a
    // base table. The "Tabelle" line then lacks the missing part.
    const Table* table = selected ? selected->relation().baseTable() : nullptr;
    // "Zeile", "Session", "Index" and "LastKey" are constants, so they tell nothing about the
    // particular fault.
    return {line("FehlerNr.", QString::number(fault.number)),
            line("Meldung", withDetail(fault.message, fault.parameter)),
            line("Code", fault.type),
            line("Programm", withDetail(context.command, QCoreApplication::applicationFilePath())),
            line("Zeile", "0"),
            line("Aktiv", withDetail(context.window, context.control)),
            line("WOutput", context.window),
            line("VarRead", context.control),
            line("Session", "1"),
            line("Tabelle", withDetail(selectedAlias(app), table ? table->name() : QString())),
            line("Index", ""),
            line("LastKey", "")};
}

QStringList machineLines(const ErrorContext& context)
{
    const QString temp = desktop::tempFolder();
    QStringList lines{line("CurDir", QDir::toNativeSeparators(QDir::currentPath())),
                      line("DiskSpace", megabytesFree(QDir::currentPath())),
                      line("TempDir", temp),
                      line("TempSpace", megabytesFree(temp)),
                      line("TempFiles", QString::number(desktop::filesIn(temp).size())),
                      line("Screen", context.screen),
                      line("OS", QSysInfo::prettyProductName())};
    // The position in this list becomes the number in the label, from OS(1) for the product type
    // to OS(11) for the process id. An entry put in the middle renumbers all after it.
    const QStringList details{QSysInfo::productType(),
                              QSysInfo::productVersion(),
                              QSysInfo::kernelType(),
                              QSysInfo::kernelVersion(),
                              QSysInfo::currentCpuArchitecture(),
                              QSysInfo::buildAbi(),
                              QString::number(QSysInfo::WordSize) + " Bit",
                              QString::number(QThread::idealThreadCount()) + " Kerne",
                              QLocale::system().name(),
                              QDateTime::currentDateTime().timeZoneAbbreviation(),
                              "Prozess " + QString::number(QCoreApplication::applicationPid())};
    for (int n = 1; n <= details.size(); ++n)
        lines << line(QString("OS(%1)").arg(n), details[n - 1]);

    const desktop::Memory memory = desktop::memory();
    // "Video" shows the environment variable as it is set and stays empty where it is not.
    return lines << line("Vers(1)", QString("Fondara ") + programVersion)
                 << line("Vers(2)", QString("Qt ") + qVersion()) << line("Vers(3)", "de")
                 << line("StartMode", "0")
                 << line("Speicher",
                         QString::number(memory.usedByProgram / 1024) + " user object memory used")
                 << line("Frei",
                         QString::number(memory.available / 1024) + " pool available memory")
                 << line("CPU", QSysInfo::currentCpuArchitecture())
                 << line("Video", qEnvironmentVariable("QT_QPA_PLATFORM"));
}

QStringList cursorLines(App& app)
{
    QStringList lines;
    for (const Place place : {Place::Program, Place::Data, Place::Local}) {
        // A fault can occur during the start, before all stores are attached, so each one is
        // tested before it is asked for its location.
        if (app.workspace().hasStore(place))
            lines << app.workspace().store(place).location().description();
    }
    for (const Cursor* cursor : app.workspace().openCursors()) {
        // A cursor with unsaved changes reads like "objtree: 42 Sätze, aktuell 7, geändert";
        // without changes the last part is missing.
        lines << QString("%1: %2 Sätze, aktuell %3%4")
                     .arg(cursor->alias())
                     .arg(cursor->count())
                     .arg(cursor->key())
                     .arg(cursor->hasChanges() ? ", geändert" : "");
    }
    return lines;
}

QStringList selectionLines(const App& app)
{
    const std::pair<const char*, int> ids[] = {
        {"nApId", app.nApId},         {"nUserID", app.nUserID},   {"nUserLevel", app.nUserLevel},
        {"nSbId", app.nSbId},         {"nObjId", app.nObjId},     {"nProjektId", app.nProjektId},
        {"nBaId", app.nBaId},         {"nFpId", app.nFpId},       {"nKfId", app.nKfId},
        {"nKstPosId", app.nKstPosId}, {"nFmagId", app.nFmagId},   {"nKpId", app.nKpId},
        {"pnAktJahr", app.pnAktJahr}, {"nJahrMin", app.nJahrMin}, {"nJahrMax", app.nJahrMax}};
    QStringList lines;
    for (const auto& [name, value] : ids)
        lines << line(name, QString::number(value));
    // The labels count from 1, so "aPfade[1]" shows the element with index 0.
    for (size_t i = 0; i < app.aPfade.size(); ++i)
        lines << line(QString("aPfade[%1]").arg(i + 1), app.aPfade[i]);
    return lines;
}

} // namespace

QString statusReport(App& app, const Fault& fault, const ErrorContext& context,
                     const Circumstances& facts)
{
    QStringList lines = header(facts) + faultLines(app, fault, context) + machineLines(context);
    // The call stack section consists of two lines, the program's path and the command from the
    // context.
    lines << "" << rule << "* Call Stack:" << rule << QCoreApplication::applicationFilePath()
          << context.command;
    lines << "" << rule << "* Status Listing:" << rule << cursorLines(app);
    lines << rule << "* Memory Listing:" << rule << selectionLines(app) << "";
    // The lines are separated by a carriage return alone, without a line feed, so whoever splits
    // the text must split at that character.
    return lines.join('\r');
}

QString selectedAlias(App& app)
{
    // In upper case, and empty when no cursor is selected, which `withDetail` accepts as its text.
    const Cursor* selected = app.workspace().selected();
    return selected ? selected->alias().toUpper() : QString();
}

QString withDetail(const QString& text, const QString& detail)
{
    // "Datei fehlt" with the detail "a.dat" gives "Datei fehlt (a.dat)"; an empty detail adds no
    // brackets.
    return detail.isEmpty() ? text : text + " (" + detail + ')';
}

} // namespace fondara

#include "shell/logic/error_log.h"

#include "base/clock.h"
#include "base/german.h"
#include "desktop/machine.h"
#include "shell/logic/status_report.h"
#include "shell/logic/table_copy.h"
#include "shell/logic/workstations.h"
#include "shell/tables/workstations.h"

#include <cxxabi.h>
#include <system_error>

namespace fondara {

namespace {

using db::errorlog;

constexpr int rowsBeforeRotation = 50;

QString typeNameOf(const std::exception& error)
{
    const char* mangled = typeid(error).name();
    const std::unique_ptr<char, void (*)(void*)> plain(
        abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr), std::free);
    return plain ? plain.get() : mangled;
}

QString runningWorkstations(App& app)
{
    try {
        return QString::number(countRunningWorkstations(app));
    } catch (const StoreError&) {
        return "(?)";
    }
}

void append(App& app, const Fault& fault, const ErrorContext& context, const Circumstances& facts)
{
    const QString report = statusReport(app, fault, context, facts);
    Store& program = app.workspace().store(Place::Program);
    program.transaction([&] {
        if (program.count(errorlog) > rowsBeforeRotation) {
            copyTable(program, errorlog, db::errorlog_fbd);
            program.remove(errorlog, Predicate());
        }
        program.insert(errorlog, {{errorlog.cdate, german::format(facts.moment.date())},
                                  {errorlog.ctime, german::format(facts.moment.time())},
                                  {errorlog.cuser, facts.user},
                                  {errorlog.cmachine, desktop::computerName()},
                                  {errorlog.cwinuser, desktop::userName()},
                                  {errorlog.cerrmsg, fault.message},
                                  {errorlog.cerrno, QString::number(fault.number)},
                                  {errorlog.cerrline, fault.type},
                                  {errorlog.clineno, "0"},
                                  {errorlog.cerrprg, context.command},
                                  {errorlog.calias, selectedAlias(app)},
                                  {errorlog.cwindow, context.window},
                                  {errorlog.canzap, facts.workstations},
                                  {errorlog.mstatus, report}});
    });
}

QString explanation(App& app, const Fault& fault, const ErrorContext& context)
{
    if (fault.number == Fault::TooManyFiles) {
        return "Zu viele Dateien geöffnet!\nBitte überprüfen Sie Ihre 'FILES'-Einstellung in der "
               "Datei 'CONFIG.SYS'.";
    }
    if (fault.number == Fault::NotFound) {
        return QString("Pfad- oder Dateiname nicht gefunden!\n%1 hat versucht, auf eine Datei oder "
                       "ein Verzeichnis zuzugreifen, das nicht existiert.\nBitte überprüfen Sie, "
                       "ob alle Verzeichnisse korrekt angelegt sind.\n\nFehler #: %2")
            .arg(errorHandlerName)
            .arg(fault.number);
    }
    return QStringList{"Meldung: " + withDetail(fault.message, fault.parameter),
                       "Fehler #: " + QString::number(fault.number),
                       "Codezeile: " + fault.type,
                       "Zeile: 0",
                       "Programm: " + context.command,
                       "Alias: " + selectedAlias(app),
                       "Maske: " + context.window}
        .join('\n');
}

} // namespace

Fault describe(const std::exception& error)
{
    Fault fault{.message = QString::fromUtf8(error.what()), .type = typeNameOf(error)};
    if (const auto* store = dynamic_cast<const StoreError*>(&error)) {
        fault.number = store->kind() == StoreError::Kind::Missing
                           ? Fault::NotFound
                           : Fault::Store + int(store->kind());
        fault.message = store->summary();
        fault.parameter = store->detail();
    } else if (const auto* system = dynamic_cast<const std::system_error*>(&error)) {
        if (system->code() == std::errc::too_many_files_open)
            fault.number = Fault::TooManyFiles;
        else if (system->code() == std::errc::no_such_file_or_directory)
            fault.number = Fault::NotFound;
    } else if (dynamic_cast<const std::bad_alloc*>(&error)) {
        fault.number = Fault::OutOfMemory;
    }
    return fault;
}

bool logError(App& app, const Fault& fault, const ErrorContext& context) noexcept
{
    try {
        const Circumstances facts{Clock::now(),
                                  app.cUserLang.isEmpty() ? "(unbekannt)" : app.cUserLang,
                                  runningWorkstations(app)};
        append(app, fault, context, facts);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

Answer errorHandler(App& app, const Fault& fault, const ErrorContext& context)
{
    // Not msgBox(): these boxes keep their title, and their texts do not belong in the tables.
    const auto show = [&](const QString& text, int type) {
        return app.dialogs().messageBox(text, type, errorHandlerName);
    };
    if (fault.number == Fault::OutOfMemory) {
        show(QString("Nicht genügend Speicher [ERROR #: %1]. Das Programm wird beendet.")
                 .arg(fault.number),
             box::stop);
        return Answer::Abort;
    }

    const bool isLogged = logError(app, fault, context);
    const int buttons = fault.number == Fault::TooManyFiles
                            ? box::ok
                            : box::abortRetryIgnore + box::secondIsDefault;
    const Answer answer =
        show("Es ist ein Fehler aufgetreten.\n\n" + explanation(app, fault, context),
             buttons + box::stop);
    if (!isLogged)
        show("Der Fehler konnte nicht protokolliert werden.", box::information);
    return answer == Answer::Retry || answer == Answer::Ignore ? answer : Answer::Abort;
}

} // namespace fondara

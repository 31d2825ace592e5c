/*
 * Defines the options that name a PostgreSQL server and turns a parsed command line into a Target.
 * addServerOptions() must run before the line is processed, and the caller has to define --home
 * itself, since targetOf() reads that too.
 */
#include "setup/logic/command_line.h"

#include <QCommandLineParser>

namespace fondara::setup {

namespace {

const QList<QCommandLineOption> serverOptions{
    {"host", "Rechner oder Socket-Ordner des PostgreSQL-Servers.", "HOST"},
    {"port", "Sein Port.", "PORT"},
    {"database", "Die Datenbank auf dem Server; sie muss vorhanden sein.", "NAME"},
    {"user", "Die Rolle auf dem Server. Ihr Kennwort steht in der Kennwortdatei von libpq.",
     "NAME"},
    {"service", "Ein Dienst aus der Dienstdatei von libpq, anstelle der vier Angaben.", "NAME"},
    {"schema", "Das Schema des Programmordners (Vorgabe: fondara).", "NAME", "fondara"},
};

} // namespace

void addServerOptions(QCommandLineParser& parser)
{
    parser.addOptions(serverOptions);
}

Result<Target> targetOf(const QCommandLineParser& parser)
{
    if (!parser.positionalArguments().isEmpty())
        return refuse("Unbekannte Angabe: " + parser.positionalArguments().front());
    Target target{.programFolder = parser.value("home")};
    // A default value does not count as set, so the preset schema alone leaves the target without
    // a server.
    if (std::ranges::none_of(serverOptions, [&](const auto& one) { return parser.isSet(one); }))
        return target;

    // toUShort() gives 0 for what is no number or too large: 70000 becomes 0 and is refused, while
    // a port left out is 0 as well and passes.
    const int port = parser.value("port").toUShort();
    if (parser.isSet("port") && port == 0)
        return refuse("Der Port ist eine Zahl von 1 bis 65535.");
    target.server = Server{.service = parser.value("service"),
                           .host = parser.value("host"),
                           .port = port,
                           .database = parser.value("database"),
                           .user = parser.value("user"),
                           .programSchema = parser.value("schema")};
    return target;
}

} // namespace fondara::setup

/*
 * Decides whether a store is an SQLite file or a schema on a PostgreSQL server, and reads and
 * writes the small files that say so. The `server.ini` of the program folder is the switch:
 * ofProgram() and ofData() ask Server::read() first and fall back to a file path when it gives
 * nothing. On a server, ofData() goes on to the data folder's own file, where writeDataFile() puts
 * the line that schemaNamedIn() takes apart.
 */
#include "store/location.h"

#include "desktop/files.h"
#include "desktop/ini_file.h"
#include "desktop/placed_file.h"
#include "store/store_error.h"

#include <QDir>
#include <QRegularExpression>

namespace fondara {

namespace {

[[noreturn]] void cannotWrite(const QString& path)
{
    throw StoreError(StoreError::Kind::ReadOnly, QDir::toNativeSeparators(path));
}

QString schemaNamedIn(const QString& path)
{
    // Must match the whole content, as multiline matching is off: `schema=kunde_7` and a line
    // break give `kunde_7`, while a hyphen in the name or a second entry gives Foreign.
    static const QRegularExpression form(R"(^schema=(\w{1,63})\s*$)");
    // It lies in the shared data folder, where a pipe in its place would keep the start waiting.
    desktop::PlacedFile file(path, 200);
    if (file.problem() == desktop::PlacedFile::Problem::Missing
        || file.problem() == desktop::PlacedFile::Problem::Unreadable)
        throw StoreError(StoreError::Kind::Missing, QDir::toNativeSeparators(path));
    const auto line = form.match(QString::fromUtf8(file.readAll()));
    // An SQLite database, which has the same file name in an embedded installation, ends here too.
    if (!line.hasMatch())
        throw StoreError(StoreError::Kind::Foreign, QDir::toNativeSeparators(path));
    return line.captured(1);
}

} // namespace

QString Server::settingsFile(const QString& programFolder)
{
    return QDir(programFolder).filePath("server.ini");
}

std::optional<Server> Server::read(const QString& programFolder)
{
    // Read as the program's other settings files are: a pipe or a link in the program folder,
    // where every clerk may write, must not keep the start waiting or lead elsewhere.
    const IniFile ini(settingsFile(programFolder));
    // exists() follows links and is false for one that leads nowhere. Asked alone, it would let
    // such a link pass for a missing file, and the program would turn to SQLite files instead of
    // the server.
    if (!QFileInfo(ini.path()).isSymLink() && !QFileInfo::exists(ini.path()))
        return {};
    if (ini.problem() || !ini.hasSection("Server"))
        throw StoreError(StoreError::Kind::Damaged, QDir::toNativeSeparators(ini.path()));
    // Older installations wrote it through QSettings, which puts some values in quotes.
    const auto value = [&](const char* key, const QString& fallback = {}) {
        const QString text = ini.read("Server", key, fallback);
        // `"db1"` becomes `db1`: mid(1) drops the first quote, chopped(1) the last. The size check
        // leaves a lone quote as it is, since it both starts and ends the text.
        return text.size() >= 2 && text.startsWith('"') && text.endsWith('"')
                   ? text.mid(1).chopped(1)
                   : text;
    };
    // A port that is missing or not a number becomes 0, which connectionText() leaves out and the
    // PostgreSQL connection replaces by -1.
    return Server{
        .service = value("service"),
        .host = value("host"),
        .port = value("port").toInt(),
        .database = value("database"),
        .user = value("user"),
        .programSchema = value("schema", Server().programSchema),
        .origin = QDir::toNativeSeparators(QFileInfo(ini.path()).absoluteFilePath()),
    };
}

QString Server::connectionText() const
{
    QStringList named;
    if (!service.isEmpty())
        named << "Dienst „" + service + "“ (aus ~/.pg_service.conf)";
    if (!host.isEmpty())
        named << "Rechner " + host;
    if (port > 0)
        named << "Port " + QString::number(port);
    if (!database.isEmpty())
        named << "Datenbank " + database;
    if (!user.isEmpty())
        named << "Benutzer " + user;
    const QString what = named.isEmpty() ? "was libpq vorgibt" : named.join(", ");
    if (origin.isEmpty())
        return "Verbunden werden sollte mit: " + what + '.';
    return "Der Server ist in " + origin + " eingetragen: " + what + '.';
}

// Stops with a StoreError at the first entry that is refused. `origin` is not written, because
// read() derives it from the path.
void Server::write(const QString& programFolder) const
{
    const IniFile ini(settingsFile(programFolder));
    const std::pair<const char*, QString> entries[] = {
        {"service", service},   {"host", host}, {"port", QString::number(port)},
        {"database", database}, {"user", user}, {"schema", programSchema},
    };
    for (const auto& [key, value] : entries) {
        if (!ini.write("Server", key, value))
            cannotWrite(ini.path());
    }
}

QString Location::description() const
{
    if (!server)
        return QDir::toNativeSeparators(file);
    const QString machine = server->service.isEmpty() ? server->host : server->service;
    return "Schema " + schema + (machine.isEmpty() ? QString() : " auf " + machine);
}

Location Location::ofProgram(const QString& programFolder)
{
    if (const auto server = Server::read(programFolder))
        return {.server = server, .schema = server->programSchema};
    return {.file = QDir(programFolder).filePath("program.db")};
}

Location Location::ofData(const QString& programFolder, const QString& dataFolder)
{
    if (const auto server = Server::read(programFolder))
        return {.server = server, .schema = schemaNamedIn(dataFile(dataFolder))};
    return {.file = dataFile(dataFolder)};
}

// Does not ask for a server, so this store is an SQLite file even where the others are schemas.
Location Location::ofLocal(const QString& localFolder)
{
    return {.file = QDir(localFolder).filePath("local.db")};
}

QString Location::dataFile(const QString& dataFolder)
{
    return QDir(dataFolder).filePath("mawrit.dbc");
}

void Location::writeDataFile(const QString& dataFolder, const QString& schema)
{
    const QString file = dataFile(dataFolder);
    if (desktop::writeWholeFile(file, "schema=" + schema.toUtf8() + '\n'))
        cannotWrite(file);
}

} // namespace fondara

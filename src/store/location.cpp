#include "store/location.h"

#include "desktop/files.h"
#include "desktop/placed_file.h"
#include "store/store_error.h"

#include <QDir>
#include <QRegularExpression>
#include <QSettings>

namespace fondara {

namespace {

[[noreturn]] void cannotWrite(const QString& path)
{
    throw StoreError(StoreError::Kind::ReadOnly, QDir::toNativeSeparators(path));
}

QString schemaNamedIn(const QString& path)
{
    static const QRegularExpression form(R"(^schema=(\w{1,63})\s*$)");
    // It lies in the shared data folder, where a pipe in its place would keep the start waiting.
    desktop::PlacedFile file(path, 200);
    if (file.problem() == desktop::PlacedFile::Problem::Missing
        || file.problem() == desktop::PlacedFile::Problem::Unreadable)
        throw StoreError(StoreError::Kind::Missing, QDir::toNativeSeparators(path));
    const auto line = form.match(QString::fromUtf8(file.readAll()));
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
    const QFileInfo file(settingsFile(programFolder));
    if (!file.exists())
        return {};
    QSettings settings(file.filePath(), QSettings::IniFormat);
    if (!file.isReadable() || !settings.childGroups().contains("Server"))
        throw StoreError(StoreError::Kind::Damaged, QDir::toNativeSeparators(file.filePath()));
    settings.beginGroup("Server");
    return Server{
        .service = settings.value("service").toString(),
        .host = settings.value("host").toString(),
        .port = settings.value("port").toInt(),
        .database = settings.value("database").toString(),
        .user = settings.value("user").toString(),
        .programSchema = settings.value("schema", Server().programSchema).toString(),
    };
}

void Server::write(const QString& programFolder) const
{
    QSettings settings(settingsFile(programFolder), QSettings::IniFormat);
    settings.beginGroup("Server");
    settings.setValue("service", service);
    settings.setValue("host", host);
    settings.setValue("port", port);
    settings.setValue("database", database);
    settings.setValue("user", user);
    settings.setValue("schema", programSchema);
    settings.sync();
    if (settings.status() != QSettings::NoError)
        cannotWrite(settings.fileName());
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

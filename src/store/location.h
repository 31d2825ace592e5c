#pragma once

#include <QString>

#include <optional>

namespace fondara {

enum class Engine { Sqlite, Postgres };

/// How to reach the PostgreSQL server. There is no password here: libpq takes it from its
/// password file or from the service. Empty entries are left to libpq as well.
struct Server
{
    QString service;
    QString host;
    int port = 0;
    QString database;
    QString user;
    /// The schema that stands for the program folder.
    QString programSchema = "fondara";
    /// The file that it was read from; empty where it was given otherwise.
    QString origin;

    /// For messages: what names the server, and where that is written. Holds no secret.
    QString connectionText() const;

    /// From `server.ini` of the program folder; none for an embedded installation.
    static std::optional<Server> read(const QString& programFolder);
    void write(const QString& programFolder) const;
    static QString settingsFile(const QString& programFolder);
};

/// Where one store is: an SQLite file, or a schema on a server.
struct Location
{
    QString file;
    std::optional<Server> server;
    QString schema;

    Engine engine() const { return server ? Engine::Postgres : Engine::Sqlite; }
    /// For messages; holds no secret.
    QString description() const;

    static Location ofProgram(const QString& programFolder);
    /// Throws a StoreError when, on a server, the data folder's file does not name a schema.
    static Location ofData(const QString& programFolder, const QString& dataFolder);
    static Location ofLocal(const QString& localFolder);

    /// `mawrit.dbc` in the data folder: the database, or on a server a text naming its schema.
    static QString dataFile(const QString& dataFolder);
    static void writeDataFile(const QString& dataFolder, const QString& schema);
};

} // namespace fondara

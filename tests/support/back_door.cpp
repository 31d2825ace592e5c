/*
 * Reaches a database past the store and provokes failures in it. Plain SQL runs over a separate Qt
 * connection, while simulated failures enter through the hook `statistics().beforeStatement`,
 * which throws in place of a statement.
 */
#include "support/back_door.h"

#include "store/statistics.h"

#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>

namespace fondara {

QStringList runSql(const Location& location, const QString& statement)
{
    // Declared first so that it runs last: Qt wants the query and the database object gone before
    // their connection is removed.
    const auto remove = qScopeGuard([] { QSqlDatabase::removeDatabase("backDoor"); });
    QSqlDatabase database =
        QSqlDatabase::addDatabase(location.server ? "QPSQL" : "QSQLITE", "backDoor");
    database.setDatabaseName(location.server ? location.server->database : location.file);
    if (location.server) {
        database.setHostName(location.server->host);
        database.setUserName(location.server->user);
        // Sets the search path at the start, so that unqualified table names mean those of this
        // location's schema.
        database.setConnectOptions(
            "options='-c client_min_messages=error -c search_path=" + location.schema + '\'');
    }
    if (!database.open())
        throw std::runtime_error(database.lastError().text().toStdString());

    QSqlQuery query(database);
    if (!query.exec(statement))
        throw std::runtime_error(query.lastError().text().toStdString());
    QStringList column;
    while (query.next())
        column << query.value(0).toString();
    return column;
}

std::optional<StoreError::Kind> errorOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const StoreError& error) {
        // Only a StoreError becomes a result; other exceptions pass through.
        return error.kind();
    }
    return {};
}

void failEachStatementInTurn(const std::function<void()>& command,
                             const std::function<std::vector<Row>()>& state)
{
    const auto stop = qScopeGuard([] { statistics().beforeStatement = {}; });
    const std::vector<Row> before = state();
    for (int fatal = 1;; ++fatal) {
        // Counts down a copy: with `fatal` 3 two statements pass and the third throws. Once the
        // command has fewer statements than that, it runs through and the loop ends.
        statistics().beforeStatement = [left = fatal](const QString&) mutable {
            if (--left == 0)
                throw StoreError(StoreError::Kind::Other, "Leitung unterbrochen");
        };
        try {
            command();
            return;
        } catch (const StoreError&) {
            statistics().beforeStatement = {};
            ASSERT_TRUE(state() == before) << "statement " << fatal;
        }
    }
}

} // namespace fondara

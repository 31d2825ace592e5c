/*
 * Gives each test a fixed clock and stores of its own, and prints the program's values in failed
 * expectations. On PostgreSQL, testServer notes every schema name that it hands out, and the
 * fixture's destructor drops the schemas noted since the last cleanup. SQLite stores are files in
 * the fixture's temporary folder and need no such list.
 */
#include "support/engines.h"

#include "base/clock.h"
#include "support/back_door.h"

#include <QUuid>

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

void PrintTo(const QStringList& texts, std::ostream* out)
{
    *out << '[' << texts.join(" | ").toStdString() << ']';
}

void PrintTo(QDate date, std::ostream* out)
{
    PrintTo(fondara::Value(date), out);
}

namespace fondara {

void PrintTo(Money amount, std::ostream* out)
{
    PrintTo(Value(amount), out);
}

void PrintTo(Decimal number, std::ostream* out)
{
    PrintTo(Value(number), out);
}

void PrintTo(const Value& value, std::ostream* out)
{
    *out << (value.isNull() ? "null" : value.toText().toStdString());
}

namespace {

std::vector<Server> serversInUse;

/// An installation takes megabytes, and the throw-away server lives in memory.
void dropSchemas()
{
    // The exchange empties the list first, so a schema that cannot be dropped is not tried again
    // after each later test.
    for (const Server& server : std::exchange(serversInUse, {})) {
        try {
            runSql({.server = server, .schema = server.programSchema},
                   QString("SET lock_timeout = 500; DROP SCHEMA IF EXISTS %1, %1_data CASCADE")
                       .arg(server.programSchema));
        } catch (const std::runtime_error&) {
            // Somebody still uses them; they go with the server.
        }
    }
}

} // namespace

Server testServer()
{
    const QString socketFolder = qEnvironmentVariable("FONDARA_TEST_SERVER");
    if (socketFolder.isEmpty())
        throw std::runtime_error("There is no PostgreSQL server: run this through scripts/test.");
    // The leading letter and the 32 hexadecimal digits make a name that SQL takes without quotes.
    serversInUse.push_back({.host = socketFolder,
                            .database = "postgres",
                            .user = "fondara",
                            .programSchema = "t" + QUuid::createUuid().toString(QUuid::Id128)});
    return serversInUse.back();
}

EngineTest::EngineTest()
{
    Clock::set(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
}

EngineTest::~EngineTest()
{
    // Members of a derived fixture, such as its store, are already destroyed here, so their
    // connections no longer hold locks on the schemas.
    Clock::set({});
    dropSchemas();
}

Location EngineTest::newLocation()
{
    if (engine() == Engine::Sqlite)
        return {.file = m_folder.filePath(QString("store%1.db").arg(++m_locations))};
    const Server server = testServer();
    return {.server = server, .schema = server.programSchema};
}

std::string engineName(const testing::TestParamInfo<Engine>& info)
{
    return info.param == Engine::Sqlite ? "sqlite" : "postgres";
}

} // namespace fondara

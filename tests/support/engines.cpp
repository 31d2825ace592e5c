#include "support/engines.h"

#include "base/clock.h"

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

Server testServer()
{
    const QString socketFolder = qEnvironmentVariable("FONDARA_TEST_SERVER");
    if (socketFolder.isEmpty())
        throw std::runtime_error("There is no PostgreSQL server: run this through scripts/test.");
    return {.host = socketFolder,
            .database = "postgres",
            .user = "fondara",
            .programSchema = "t" + QUuid::createUuid().toString(QUuid::Id128)};
}

EngineTest::EngineTest()
{
    Clock::set(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
}

EngineTest::~EngineTest()
{
    Clock::set({});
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

#pragma once

#include "store/store.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// So that a failed expectation shows the values.
QT_BEGIN_NAMESPACE
void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QStringList& texts, std::ostream* out);
void PrintTo(QDate date, std::ostream* out);
QT_END_NAMESPACE

namespace fondara {

void PrintTo(Money amount, std::ostream* out);
void PrintTo(Decimal number, std::ostream* out);
void PrintTo(const Value& value, std::ostream* out);

/// The throw-away server that scripts/test has started, with a schema name of its own for each
/// call. Throws when there is none: a missing server is a failure.
Server testServer();

/// A test that runs once on each engine, in an empty folder, on Monday 15 June 2026 at 10:00.
class EngineTest : public testing::TestWithParam<Engine>
{
protected:
    EngineTest();
    ~EngineTest() override;

    Engine engine() const { return GetParam(); }
    QString folder() const { return m_folder.path(); }

    /// A place for a new store on this test's engine.
    Location newLocation();

private:
    QTemporaryDir m_folder;
    int m_locations = 0;
};

std::string engineName(const testing::TestParamInfo<Engine>& info);

} // namespace fondara

/// Runs the TEST_P cases of a fixture on SQLite and on PostgreSQL.
#define ON_BOTH_ENGINES(Fixture)                                                                   \
    INSTANTIATE_TEST_SUITE_P(, Fixture, testing::Values(Engine::Sqlite, Engine::Postgres),         \
                             engineName)

/// For a rule or window whose behaviour cannot depend on the engine.
#define ON_SQLITE(Fixture)                                                                         \
    INSTANTIATE_TEST_SUITE_P(, Fixture, testing::Values(Engine::Sqlite), engineName)

/// For what only a server can do or suffer.
#define ON_POSTGRES(Fixture)                                                                       \
    INSTANTIATE_TEST_SUITE_P(, Fixture, testing::Values(Engine::Postgres), engineName)

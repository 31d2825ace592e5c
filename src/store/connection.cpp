#include "store/connection.h"

#include "base/unicode.h"
#include "store/statistics.h"

#include <QCryptographicHash>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSqlError>
#include <QtEndian>

#include <atomic>

namespace fondara {

namespace {

constexpr size_t mostPreparedStatements = 500;

/// Stores may be opened by several threads at once, and each needs a name of its own.
QString newConnectionName()
{
    static std::atomic<int> opened = 0;
    return "fondara" + QString::number(++opened);
}

QVariant toEngine(const Value& value)
{
    if (value.isNull())
        return {};
    switch (value.type()) {
    case Type::Integer:
        return value.as<int>();
    case Type::Flag:
        return value.as<bool>();
    case Type::Money:
        return value.as<Money>().scaled();
    case Type::Decimal:
        return value.as<Decimal>().scaled();
    case Type::Date:
        return value.as<QDate>().toString(Qt::ISODate);
    case Type::DateTime:
        return value.as<QDateTime>().toLocalTime().toString(u"yyyy-MM-dd'T'HH:mm:ss");
    case Type::Text:
        break;
    }
    // Qt would send a null QString as NULL.
    const QString text = wholeLetters(value.as<QString>()).remove(QChar::Null);
    return text.isEmpty() ? QStringLiteral("") : text;
}

qint64 exactInteger(const QVariant& cell)
{
    // SQLite turns an integer that overflows into a floating-point number.
    if (cell.typeId() == QMetaType::Double)
        throw std::overflow_error("Der Betrag ist zu groß.");
    return cell.toLongLong();
}

} // namespace

/// SQLite gives flags as integers and dates as text; QVariant converts both.
Value fromEngine(const QVariant& cell, Type type)
{
    if (cell.isNull())
        return {};
    switch (type) {
    case Type::Integer:
        return cell.toInt();
    case Type::Flag:
        return cell.toBool();
    case Type::Money:
        return Money::fromScaled(exactInteger(cell));
    case Type::Decimal:
        return Decimal::fromScaled(exactInteger(cell));
    case Type::Date:
        return cell.toDate();
    case Type::DateTime:
        return cell.toDateTime();
    case Type::Text:
        break;
    }
    return cell.toString();
}

Statistics& statistics()
{
    static Statistics instance;
    return instance;
}

Connection::Connection(const char* driver, Location location) : m_location(std::move(location))
{
    m_database = QSqlDatabase::addDatabase(driver, newConnectionName());
}

Connection::~Connection()
{
    replaceDatabase({});
}

void Connection::close()
{
    replaceDatabase(QSqlDatabase::cloneDatabase(m_database, newConnectionName()));
}

/// The driver goes before its statements, which would otherwise each ask the server to free them.
void Connection::replaceDatabase(const QSqlDatabase& next)
{
    const QString name = std::exchange(m_database, next).connectionName();
    QSqlDatabase::removeDatabase(name);
    m_prepared.clear();
}

/// Counts the statement, and tries it once more on a new line when the old one turns out dead.
template<class Work>
auto Connection::attempt(const QString& text, Work work)
{
    if (statistics().beforeStatement)
        statistics().beforeStatement(text);
    const auto start = std::chrono::steady_clock::now();
    const auto count = qScopeGuard([start] {
        ++statistics().statements;
        statistics().time += std::chrono::steady_clock::now() - start;
    });

    if (m_inTransaction || m_isReconnecting)
        return work();
    if (!m_isLost) {
        try {
            return work();
        } catch (const StoreError&) {
            if (!m_isLost)
                throw;
        }
    }
    {
        const QScopedValueRollback reconnecting(m_isReconnecting, true);
        reconnect();
    }
    m_isLost = false;
    return work();
}

QSqlQuery& Connection::prepared(const QString& text)
{
    if (const auto known = m_prepared.find(text); known != m_prepared.end())
        return known->second;
    if (m_prepared.size() >= mostPreparedStatements && !m_inTransaction)
        m_prepared.clear();

    QSqlQuery query(m_database);
    // PostgreSQL's driver would fetch a forward-only result row by row.
    query.setForwardOnly(m_location.engine() == Engine::Sqlite);
    if (!query.prepare(text))
        fail(query.lastError());
    return m_prepared.emplace(text, std::move(query)).first->second;
}

Records Connection::run(const Sql& statement, const std::vector<Type>& types)
{
    return attempt(statement.text(), [&] {
        QSqlQuery& query = prepared(statement.text());
        const auto release = qScopeGuard([&] { query.finish(); });
        int position = 0;
        for (const Value& value : statement.values())
            query.bindValue(position++, toEngine(value));
        if (!query.exec())
            fail(query.lastError());

        Records records;
        while (query.next()) {
            std::vector<Value>& record = records.emplace_back();
            record.reserve(types.size());
            for (size_t column = 0; column < types.size(); ++column)
                record.push_back(fromEngine(query.value(int(column)), types[column]));
        }
        if (query.lastError().isValid())
            fail(query.lastError());
        return records;
    });
}

void Connection::stream(const Sql& statement, const std::vector<Type>& types,
                        const std::function<void(const std::vector<Value>&)>& each)
{
    bool handedOn = false;
    const auto handOn = [&](const std::vector<Value>& record) {
        handedOn = true;
        each(record);
    };
    attempt(statement.text(), [&] {
        // Tried once more on a new line, it would hand on the first rows twice.
        if (handedOn)
            throw StoreError(StoreError::Kind::ConnectionLost, m_location.description());
        readEach(statement, types, handOn);
    });
}

void Connection::readEach(const Sql& statement, const std::vector<Type>& types,
                          const std::function<void(const std::vector<Value>&)>& each)
{
    // Not one of the prepared statements: forward only, PostgreSQL's driver fetches a row at a
    // time rather than the whole result.
    QSqlQuery query(m_database);
    query.setForwardOnly(true);
    if (!query.prepare(statement.text()))
        fail(query.lastError());
    int position = 0;
    for (const Value& value : statement.values())
        query.bindValue(position++, toEngine(value));
    if (!query.exec())
        fail(query.lastError());
    std::vector<Value> record(types.size());
    while (query.next()) {
        for (size_t column = 0; column < types.size(); ++column)
            record[column] = fromEngine(query.value(int(column)), types[column]);
        each(record);
    }
    if (query.lastError().isValid())
        fail(query.lastError());
}

bool Connection::runEach(const StatementFor& statement, size_t columns, const NextRows& next,
                         const CellsOf& cells)
{
    if (!canRunEach())
        return false;
    attempt(statement(1), [&] { stepEach(statement, columns, next, cells); });
    return true;
}

void Connection::stepEach(const StatementFor&, size_t, const NextRows&, const CellsOf&)
{
    throw std::logic_error("This engine runs no statement for each row");
}

void Connection::execute(const QString& statement)
{
    attempt(statement, [&] {
        QSqlQuery query(m_database);
        if (!query.exec(statement))
            fail(query.lastError());
        // Of several statements in one text, a later one may be the one that failed.
        while (query.nextResult()) {
        }
        if (query.lastError().isValid())
            fail(query.lastError());
    });
}

QStringList Connection::texts(const Sql& statement)
{
    QStringList all;
    for (const auto& record : run(statement, {Type::Text}))
        all.append(record[0].as<QString>());
    return all;
}

void Connection::begin()
{
    try {
        execute(beginStatement());
    } catch (const StoreError&) {
        rollBack();
        throw;
    }
    m_inTransaction = true;
}

void Connection::commit()
{
    try {
        execute("COMMIT");
    } catch (const StoreError& error) {
        if (error.kind() == StoreError::Kind::ConnectionLost)
            throw StoreError(StoreError::Kind::CommitUnknown, error.detail());
        throw;
    }
    m_inTransaction = false;
    transactionEnded();
}

void Connection::rollBack() noexcept
{
    // This fails only where the engine has already ended the transaction itself.
    if (!m_isLost)
        QSqlQuery(m_database).exec("ROLLBACK");
    m_inTransaction = false;
    transactionEnded();
}

void Connection::fail(const QSqlError& error)
{
    const StoreError::Kind kind = classify(error);
    if (kind == StoreError::Kind::ConnectionLost)
        m_isLost = true;
    // The further lines quote the statement, and with it the values.
    const QString words = error.databaseText().section(u'\n', 0, 0);
    throw StoreError(
        kind, m_location.description() + ": " + (words.isEmpty() ? error.driverText() : words),
        m_location.description());
}

qint64 Connection::lockNumber(const QString& name)
{
    const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256);
    return qint64(qFromBigEndian<quint64>(hash.constData()) >> 2);
}

} // namespace fondara

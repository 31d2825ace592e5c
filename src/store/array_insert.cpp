/*
 * Builds one PostgreSQL INSERT that carries whole columns instead of single values. The values of
 * each field become one array literal, bound as a parameter and cast to an array of the field's
 * type, and unnest turns the arrays back into rows.
 */
#include "store/array_insert.h"

namespace fondara {

namespace {

QString elementOf(const Value& value)
{
    // Unquoted, this is a null; a text that happens to read NULL gets quotes below and stays text.
    if (value.isNull())
        return QStringLiteral("NULL");
    switch (value.type()) {
    case Type::Integer:
        return QString::number(value.as<int>());
    case Type::Flag:
        return value.as<bool>() ? QStringLiteral("t") : QStringLiteral("f");
    case Type::Money:
        return QString::number(value.as<Money>().scaled());
    case Type::Decimal:
        return QString::number(value.as<Decimal>().scaled());
    case Type::Date:
        return value.as<QDate>().toString(Qt::ISODate);
    case Type::DateTime:
        return value.as<QDateTime>().toLocalTime().toString(u"yyyy-MM-dd'T'HH:mm:ss");
    case Type::Text:
        break;
    }
    // Backslashes go first, or those put before the quotes would be doubled as well: a"b becomes
    // "a\"b".
    QString text = value.as<QString>();
    return u'"' + text.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""))
           + u'"';
}

QString arrayOf(const Field& field, std::span<const Row> rows)
{
    QString array(u'{');
    for (const Row& row : rows)
        (array += elementOf(row.value(field))) += u',';
    // The comma after the last element gives way to the brace, so there must be at least one row.
    array.back() = u'}';
    return array;
}

} // namespace

Sql arrayInsertStatement(Sql sql, const Table& table, const std::vector<const Field*>& fields,
                         std::span<const Row> rows)
{
    ((sql << "INSERT INTO ").name(table.name()) << " (").names(fields) << ") SELECT ";
    // All arrays have one element for each row, so the unnest calls advance together and the nth
    // elements form the nth row.
    sql.list(fields, [&](const Field* field) {
        (sql << "unnest(CAST(").bind(arrayOf(*field, rows))
            << " AS " << sql.typeName(field->type()) << "[]))";
    });
    return sql;
}

} // namespace fondara

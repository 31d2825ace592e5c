/*
 * Reads a cursor's rows for a layout by row and column number, and looks up variables and further
 * cursors by name, refusing a cursor that is not offered.
 */
#include "office/report/print_data.h"

#include "office/report/expression.h"
#include "store/workspace.h"

namespace fondara::report {

CursorRows::CursorRows(const Cursor& cursor)
    : m_cursor(cursor)
    , m_fields(cursor.relation().fields())
{}

int CursorRows::count() const
{
    return m_cursor.count();
}

QStringList CursorRows::columns() const
{
    QStringList names;
    for (const Field* field : m_fields)
        names << field->name();
    return names;
}

int CursorRows::column(const QString& name) const
{
    const auto found = std::ranges::find_if(m_fields, [&](const Field* field) {
        return field->name().compare(name, Qt::CaseInsensitive) == 0;
    });
    return found == m_fields.end() ? -1 : int(found - m_fields.begin());
}

Value CursorRows::value(int row, int column) const
{
    return m_cursor.rowAt(row).value(*m_fields.at(column));
}

const Cursor* PrintData::cursor(const QString& alias) const
{
    // Tested before the lookup, so an alias that is not offered gives the same error whether or
    // not such a cursor is open.
    if (offered && !offered->contains(alias.toLower()))
        throw LayoutError(refusedData(alias).toStdString());
    return workspace ? workspace->find(alias) : nullptr;
}

QString refusedData(const QString& alias)
{
    return QString("Die Daten »%1« bietet dieses Fenster seinen Berichten nicht an.").arg(alias);
}

const Value* PrintData::variable(const QString& name) const
{
    // Finds only keys in lower case, as set() stores them; one put into `variables` directly with
    // a capital stays unfound.
    const auto found = variables.find(name.toLower());
    return found == variables.end() ? nullptr : &found->second;
}

} // namespace fondara::report

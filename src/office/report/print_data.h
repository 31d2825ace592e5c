#pragma once

#include "store/value.h"

#include <QStringList>

#include <map>
#include <optional>
#include <set>

namespace fondara {
class Cursor;
class Field;
class Workspace;
} // namespace fondara

namespace fondara::report {

/// The rows that a layout prints, one detail band each.
class Rows
{
public:
    virtual ~Rows() = default;
    virtual int count() const = 0;
    virtual QStringList columns() const = 0;
    /// -1 when there is none of that name, in any letter case.
    virtual int column(const QString& name) const = 0;
    virtual Value value(int row, int column) const = 0;
};

/// The rows of a cursor that pass its filter, in its order. The cursor must not change while they
/// are printed.
class CursorRows : public Rows
{
public:
    explicit CursorRows(const Cursor& cursor);

    int count() const override;
    QStringList columns() const override;
    int column(const QString& name) const override;
    Value value(int row, int column) const override;

private:
    const Cursor& m_cursor;
    std::vector<const Field*> m_fields;
};

/// The refusal of a layout that names data which the printing window does not offer.
QString refusedData(const QString& alias);

/// What a layout prints from besides its rows.
struct PrintData
{
    /// None prints the title and summary once.
    const Rows* rows = nullptr;
    /// By name in any letter case: pdDate, pcDruckInfo and whatever the caller sets.
    std::map<QString, Value> variables;
    /// Gives "alias.column" the current row of an open cursor.
    const Workspace* workspace = nullptr;
    /// The aliases, in lower case, of the cursors that the printing window offers to its layouts;
    /// a layout that names another is refused. Unset, every open cursor is offered, as to the
    /// layouts that the program itself builds and prints.
    std::optional<std::set<QString>> offered;

    void set(const QString& name, const Value& value) { variables[name.toLower()] = value; }
    const Value* variable(const QString& name) const;
    /// The open cursor of that alias; null when there is none. A fault (LayoutError) when it is
    /// not offered.
    const Cursor* cursor(const QString& alias) const;
};

} // namespace fondara::report

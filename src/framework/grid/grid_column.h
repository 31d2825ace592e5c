#pragma once

#include "framework/controls/choices.h"
#include "framework/controls/value_format.h"

#include <QColor>

namespace fondara {

using RowRule = std::function<bool(const Row&)>;
using RowColour = std::function<QColor(const Row&)>;

/// What a column shows: a field, an expression, or a function of the row.
struct CellValue
{
    CellValue(const Field& field);
    template<class T>
    CellValue(const Expr<T>& expression)
        : type(typeOf<T>())
        , of([expression](const Row& row) { return expression.evaluate(row); })
    {}
    template<std::invocable<const Row&> Get,
             class R = std::decay_t<std::invoke_result_t<Get, const Row&>>,
             class T = std::conditional_t<std::is_convertible_v<R, QString>, QString, R>>
    CellValue(Get get) : type(typeOf<T>())
                       , of([get](const Row& row) { return Value(T(get(row))); })
    {}

    Type type;
    std::function<Value(const Row&)> of;
    const Field* field = nullptr;
};

/// One column of a Grid. It is read-only unless it is made editable; a flag is a check box.
/// Functions of the row run while painting, so they must not read a store.
struct GridColumn
{
    GridColumn(QString heading, CellValue value);

    GridColumn named(QString name) &&;
    /// A heading that changes; it is translated.
    GridColumn headingFrom(std::function<QString()> heading) &&;
    /// A heading of two lines, broken at the blank nearest to its middle.
    GridColumn wrapsHeading() &&;
    GridColumn visibleIf(std::function<bool()> rule) &&;
    /// For about so many digits. Without it a text column shares the room that is left.
    GridColumn chars(int count) &&;
    /// Its share of that room, and never less than `chars`.
    GridColumn grows(int weight = 1) &&;
    GridColumn mask(Mask mask) &&;
    /// Shown after the number.
    GridColumn unit(QString unit) &&;
    GridColumn tip(QString toolTip) &&;
    GridColumn centred() &&;
    GridColumn multiLine() &&;
    /// Entry of a secret such as a password: it starts empty, takes at most `length` characters
    /// and shows each as "*".
    GridColumn masked(int length) &&;

    // An invalid colour leaves the usual one: red for a negative amount, else black.
    GridColumn colour(RowColour rule) &&;
    GridColumn colour(QColor always) &&;
    GridColumn background(RowColour rule) &&;
    GridColumn boldIf(RowRule rule) &&;

    GridColumn editable() &&;
    GridColumn editableIf(RowRule rule) &&;
    /// Drop-down cells that write the chosen value into `id`, by default the column's own field.
    /// They are editable, for a user with the right to delete.
    GridColumn choose(Choices choices, const Field* id = nullptr) &&;
    /// Sees the entry before it is written to the current row. It may show a message; false
    /// keeps the old value.
    GridColumn check(std::function<bool(const Value& entered)> accepts) &&;
    /// In place of writing the field; a computed column needs it to be editable.
    GridColumn writeWith(std::function<void(const Value& entered)> write) &&;
    /// After the entry has been written.
    GridColumn onEdited(std::function<void(const Value& before)> handler) &&;
    /// When the current cell leaves a cell of this column, for another column or row.
    GridColumn onLeave(std::function<void()> handler) &&;
    /// In place of the form's edit action.
    GridColumn onDoubleClick(std::function<void()> handler) &&;
    /// A double click or Enter does nothing, also while the cell cannot be edited; a click still
    /// opens it where it can be.
    GridColumn runsNoCommand() &&;
    GridColumn onHeadingClick(std::function<void()> handler) &&;
    GridColumn onHeadingDoubleClick(std::function<void()> handler) &&;

    /// Not part of declaring one.
    struct Settings
    {
        CellValue value;
        ValueFormat format;
        std::function<QString()> heading;
        QString name = {};
        std::function<bool()> visibleIf = {};
        int chars = 0;
        int weight = 0;
        bool isHeadingWrapped = false;
        bool isCentred = false;
        bool isMultiLine = false;
        bool isMasked = false;
        bool runsNoCommand = false;
        RowColour colour = {};
        RowColour background = {};
        RowRule boldIf = {};
        RowRule editableIf = {};
        std::optional<Choices> choices = {};
        const Field* idField = nullptr;
        std::function<bool(const Value&)> check = {};
        std::function<void(const Value&)> write = {};
        std::function<void(const Value&)> onEdited = {};
        std::function<void()> onLeave = {};
        std::function<void()> onDoubleClick = {};
        std::function<void()> onHeadingClick = {};
        std::function<void()> onHeadingDoubleClick = {};
        QString toolTip = {};

        bool isCheckBox() const { return value.type == Type::Flag && !choices; }
        /// What an entry replaces: the id of a drop-down cell, else what is shown.
        Value editedValue(const Row& row) const;
    };
    Settings settings;

private:
    template<class Member, class Content>
    GridColumn with(Member& member, Content&& content)
    {
        member = std::forward<Content>(content);
        return std::move(*this);
    }
};

inline GridColumn column(QString heading, CellValue value)
{
    return {std::move(heading), std::move(value)};
}

} // namespace fondara

#pragma once

// The shape that most shipped layouts share: a head with the title, the print date and the
// extra text, a line of headings on every page, one line a row, optional groups with their own
// sums, the sums of the whole list, and the page numbers at the foot.

#include "office/report/layout.h"
#include "store/relation.h"

#include <optional>

namespace fondara::layouts {

enum class Shown {
    Text,
    Amount, ///< right-aligned as "1.234,56"
    Date,
    Number, ///< centred, as it is
};

struct ListColumn
{
    QString heading;
    QString expression;
    double width = 30; ///< in millimetres
    Shown shown = Shown::Text;
    bool summed = false; ///< per group and in all
    /// A long text takes more lines rather than being cut.
    bool grows = false;
    /// The heading is an expression, such as the variable that names a group account; it takes
    /// a second line where it needs one.
    bool headingIsExpression = false;
    /// Heading and cells are printed only where this expression is true, such as for a group
    /// account that exists; empty for always.
    QString shownWhen;
};

/// Rows that a list prints apart, after all others, under columns of their own, such as the sum
/// rows that come with an evaluation's result. Its summed columns are summed under it; the sums
/// of the list and of its groups would count its rows as well, so a list with a block has none.
struct ListBlock
{
    /// True for the rows of the block, which come last.
    QString rows;
    /// Over its headings, where the block begins.
    QString title;
    std::vector<ListColumn> columns;
};

struct ListGroup
{
    QString expression;
    /// What its header shows.
    QString title;
};

/// Rows that belong together while an expression keeps its value, of which only the first names
/// them in its first columns, such as a project's accounts: a page that goes on with them repeats
/// those names above them.
struct ListContinued
{
    QString expression;
    int namingColumns = 0;
};

struct ListLayout
{
    QString title;
    /// The cursor that it prints; empty for the one that the window has selected.
    QString alias;
    bool landscape = false;
    /// Lines under the title, such as the account; each an expression.
    QStringList subtitles;
    std::vector<ListGroup> groups;
    std::vector<ListColumn> columns;
    /// The sums of the list, and the count of its rows, at its end.
    bool total = true;
    /// Expressions for longer texts that take the lines they need: under the head of the first
    /// page, and after the last row.
    QString headText;
    QString footText;
    /// A line under the head text of the first page, printed where `headNoteWhen` is true; it
    /// takes no room elsewhere.
    QString headNote;
    QString headNoteWhen;
    std::optional<ListBlock> closingBlock;
    std::optional<ListContinued> continued;
};

report::Layout listLayout(const ListLayout& list);

/// A column's name, for an expression: a misspelt column does not compile.
inline QString name(const Field& field)
{
    return field.name();
}

/// The text of an expression that shows `text` as it stands.
QString quoted(const QString& text);

/// The head and foot of every shipped layout, to which the caller adds its own bands.
report::Layout framedLayout(const QString& title, bool landscape, const QStringList& subtitles);

/// Amounts in a layout.
inline constexpr const char* amountFormat = "99,999,999,999.99";

} // namespace fondara::layouts

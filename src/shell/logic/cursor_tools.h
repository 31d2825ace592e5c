#pragma once

// For code that knows a cursor, a field or a value only by its name or text.

#include "store/workspace.h"

namespace fondara {

/// Whether the rows can be ordered by that name, in any letter case: they can by every column.
bool isTag(const QString& name, const Cursor& rows);
/// Empty for rows that no table stands behind.
QString getPKFieldName(const Cursor& rows);
/// The names of the fields number `first` to `last`, from 1, with commas between them.
QString getFieldList(const Cursor& rows, int first, int last);
/// The first field of the current row.
Value getSatzID(const Cursor& rows);

/// True for an open cursor without a visible row. Without an alias it asks the selected one. The
/// cursor stays selected, and on its first row when it had no current one.
bool isTabEmpty(Workspace& workspace, const QString& alias = {});

/// A mark of the current row that outlasts sorting and re-reading; -1 without a current row.
int xRecno(const Cursor& rows);
/// Goes back to the marked row; stays where it is for -1, or when that row is gone.
void xGoto(Cursor& rows, int mark);

/// The value that `text`, less its double quotes, has as a type: "I" whole number, "N" number,
/// "Y" amount, "C" and "M" text, "L" flag, "D" date, "T" moment. Numbers have a decimal point.
/// Null for any other type, and for "I" with a fraction.
Value str2Exp(const QString& text, const QString& type);

} // namespace fondara

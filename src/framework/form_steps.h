#pragma once

// Steps that several forms take when they open or close.

#include "framework/form_lu.h"

namespace fondara {

/// Opens the shared cursors. False when one cannot be read; see OpenViews::report.
bool openViews(App& app, const std::vector<const Relation*>& views, const QString& message = {});

/// Makes the row current, also when the cursor's filter or scope would hide it, or when it was
/// added after the cursor was read. False when there is no such row.
bool showRow(Cursor& cursor, int key);

/// Reads the current row of each of these cursors again, as far as they are open.
void rereadCurrentRows(App& app, const std::vector<const Relation*>& views);

/// The closing questions of a form that never offers to save a new or an incomplete row, only to
/// discard it. True when nothing of that kind is left.
bool discardUnfinished(FormLu& form);

} // namespace fondara

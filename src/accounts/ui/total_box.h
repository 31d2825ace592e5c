#pragma once

#include "framework/controls/input_box.h"

namespace fondara {

/// A read-only box for a total of the current row of `cursor`.
inline InputBox& totalBox(const QString& name, Cursor& cursor, const Expr<Money>& total,
                          Mask mask = masks::amount)
{
    return whgBox(
        name, [&cursor, total] { return total.evaluate(cursor.row()).as<Money>(); }, mask);
}

} // namespace fondara

#pragma once

// The shortcut menus that several forms show. Each only tells what was chosen.

class QWidget;

namespace fondara {

enum class AddDelChoice { None = 0, New = 1, Delete = 2 };
AddDelChoice addDelMenu(QWidget& parent, bool mayAdd, bool mayDelete);

enum class RecordChoice { None = 0, Edit = 1, SetFilter = 3, ResetFilter = 4, New = 5, Delete = 6 };
RecordChoice scutMenu(QWidget& parent, bool mayEdit);

/// How sure a year of construction is.
enum class Dating { None = 0, Exact = 1, Approximate = 2 };
/// Offers those that are not the `present` one.
Dating datierungMenu(QWidget& parent, Dating present);

enum class EditBoxChoice { None = 0, Enlarge = 1, Shrink = 2 };
EditBoxChoice editBoxMenu(QWidget& parent);

} // namespace fondara

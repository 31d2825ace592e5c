#pragma once

#include "shell/tables/protocols.h"

namespace fondara::db {

/// The keywords of images: level 0 is the top entry, 1 a group, 2 a keyword. The id in a node's key
/// is its row's `lfdnr`.
extern const TreeTable imgsw;

} // namespace fondara::db

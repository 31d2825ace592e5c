#pragma once

#include "shell/tables/protocols.h"

namespace fondara::db {

/// A workstation's tree of the current object's bodies, storeys and rooms.
extern const TreeTable d277tree;
/// A workstation's tree of cost groups.
extern const TreeTable din276tree;

} // namespace fondara::db

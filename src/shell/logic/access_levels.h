#pragma once

// Access levels, the rights they grant, and what a user row needs before it is stored.

#include "shell/logic/app.h"

namespace fondara {

/// The rights that the level grants.
std::set<Right> levelRights(Store& data, int levelId);

/// Makes `user_level` grant exactly the ticked rights of `rights`; a level with the default flag
/// gains all of them and loses none. Gives the number of rows added and deleted.
int saveLevelRights(Store& data, int levelId, const std::vector<Right>& rights,
                    const std::set<Right>& ticked);

/// The level that new users get: the first standard level in the order of `levelv`, 0 for none.
int standardLevel(Store& data);

/// Why a user row cannot be stored; nothing when it can.
Outcome checkUserRow(const Row& user);

/// What a copy of a row takes over: never the key, the system user's or a level's default flag,
/// the standard flag, nor a password.
bool isCopied(const Field& field);

} // namespace fondara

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

/// Who stores a change of the users, and the level whose rights he holds now.
struct Grantor
{
    int userId = 0;
    int levelId = 0;
};

/// The levels that grant a right which the grantor lacks, a default level among them; none when
/// he may give every level, as the system user and a holder of the right to the levels may.
std::set<int> levelsBeyond(Store& data, const Grantor& grantor);

/// Why `grantor` may not store the edit of a user from `before`, the row as it was read (none for
/// a user being created), to `after`; nothing when he may. Nobody gains through the users a right
/// that he lacks: without the right to the levels he gives no level that grants such a right, and
/// leaves alone the password, blocking and level of a user whose level grants one, as read or as
/// stored now. The system user and a holder of that right are free.
Outcome checkUserGrant(Store& data, const Grantor& grantor, const std::optional<Row>& before,
                       const Row& after);

/// What a copy of a row takes over: never the key, the system user's or a level's default flag,
/// the standard flag, nor a password.
bool isCopied(const Field& field);

} // namespace fondara

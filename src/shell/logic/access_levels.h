#pragma once

// Access levels, the rights they grant, and what a user row needs before it is stored.

#include "shell/logic/app.h"

namespace fondara {

/// The rights that the level grants.
std::set<Right> levelRights(Store& data, int levelId);

/// What a user holds as his row stands now: his level, and its rights unless he is blocked. A user
/// who is not there holds nothing.
struct Holding
{
    int levelId = 0;
    bool isSystemUser = false;
    std::set<Right> rights;
};
Holding holdingOf(Store& data, int userId);

/// Makes `user_level` grant exactly the ticked rights of `rights`; a level with the default flag
/// gains all of them and loses none. Refused unless the user `storer` holds the right to the
/// levels. Gives the number of rows added and deleted.
Result<int> saveLevelRights(Store& data, int storer, int levelId, const std::vector<Right>& rights,
                            const std::set<Right>& ticked);

/// The level that new users get: the first standard level in the order of `levelv`, 0 for none.
int standardLevel(Store& data);

/// Why a user row cannot be stored; nothing when it can.
Outcome checkUserRow(const Row& user);

/// The levels that grant a right which the user `grantor` lacks, a default level among them; none
/// when he may give every level, as the system user and a holder of the right to the levels may.
/// His level and blocking count as they are stored now, not as they were at his log-in.
std::set<int> levelsBeyond(Store& data, int grantor);

/// The clerks of the users whom `grantor` may not touch: those of the system user and of every
/// user whose level is one of `beyond`. Giving one of them to a user would let him read that
/// user's routing slips and accounts.
std::set<int> clerksBeyond(Store& data, const std::set<int>& beyond);

/// Why `grantor` may not store the edit of a user from `before`, the row as it was read (none for
/// a user being created), to `after`; nothing when he may. Nobody gains through the users a right
/// that he lacks: without the right to the levels he gives no level that grants such a right, nor
/// a clerk that a user who has one holds, and leaves alone the name, password, expiry, blocking,
/// level and clerk of a user whose level grants one, as read or as stored now. The system user
/// and a holder of that right are free.
Outcome checkUserGrant(Store& data, int grantor, const std::optional<Row>& before,
                       const Row& after);

/// Why `grantor` may not delete the user `userId`: the same rule.
Outcome checkUserDeletion(Store& data, int grantor, int userId);

/// What a copy of a row takes over: never the key, the system user's or a level's default flag,
/// the standard flag, nor a password.
bool isCopied(const Field& field);

} // namespace fondara

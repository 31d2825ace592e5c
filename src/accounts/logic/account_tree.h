#pragma once

// The table `kvtree`, from which every window fills its tree of the accounts.

#include "base/tree_key.h"
#include "store/store.h"

namespace fondara {

enum class AccountLevel { Root = 1, Group = 2, Profile = 3 };

inline QString accountKey(AccountLevel level, int id = 0)
{
    return treeKey(static_cast<int>(level), id);
}

enum class ShownAccounts { All, Payable };

/// Parents come before their children. The root is the first and has its stored text.
std::vector<TreeNode> accountNodes(Store& store, ShownAccounts shown);

/// Writes the nodes of one group account and its profiles anew; removes them when it is gone.
void writeGroupNodes(Store& store, int fmagId);
/// Gives the nodes of all profiles of the type its present title.
void retitleTypeNodes(Store& store, int fmaId);

/// Writes the whole tree anew. On the way it deletes the group accounts that have neither title
/// nor profile, and adds the missing year rows of the profiles.
void treeTabRefresh(Store& store);

} // namespace fondara

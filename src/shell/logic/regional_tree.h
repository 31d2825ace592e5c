#pragma once

// The regional structure as a tree. Each workstation keeps it in its local table `objtree`, and
// follows the changes of the others through the protocol `otvprot`.

#include "base/tree_key.h"
#include "shell/logic/app.h"

namespace fondara {

/// The level in a node's key.
enum class RegionLevel { Root = 1, Propstei, Dekanat, Kirchengemeinde, Objekt };

inline QString regionKey(RegionLevel level, int id)
{
    return treeKey(int(level), id);
}

/// The nodes of one level below the root, whether or not their parents exist. `where` names the
/// columns of the level's table.
std::vector<TreeNode> regionNodes(Store& data, RegionLevel level, const Predicate& where = {});

/// The root and all that hangs from it, depth first.
std::vector<TreeNode> regionalTree(Store& data);

/// Builds `objtree` anew. The replay of `otvprot` goes on from the state that it then shows.
void makeAppStruktur(App& app);

/// Builds `objtree` when it is missing or empty.
void ensureAppStruktur(App& app);

} // namespace fondara

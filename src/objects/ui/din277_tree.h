#pragma once

#include "framework/tree/my_tree.h"
#include "objects/logic/din277_levels.h"

namespace fondara {

/// The current object with its building bodies, storeys and rooms.
class Din277Tree : public MyTree
{
public:
    using MyTree::MyTree;

    /// Reads the four views of the current object, which gets its row of `din277obj` now at the
    /// latest, and opens the tree table. False, with a message, when any of them fails.
    bool openTabs();
    /// Builds tree table and tree anew; the first body becomes current. The form calls it once it
    /// has opened, in its init() or later. When it gives false, both are as they were.
    bool makeTreeTab();

    AreaLevel level() const { return AreaLevel(nEbene()); }

private:
    QString objectText() const;
    void appendBelow(const QString& parent, AreaLevel level, std::vector<TreeNode>& nodes) const;
};

} // namespace fondara

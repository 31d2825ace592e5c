#pragma once

#include "framework/tree/my_tree.h"

namespace fondara {

/// A tree of cost groups from the local table `din276tree`, with its upper two levels open.
class Din276Tree : public MyTree
{
public:
    using MyTree::MyTree;

    /// For a subclass that has tables of its own to open first.
    virtual bool openTabs() { return true; }
    /// Fills the tree, and leaves no node current. The form calls it once it has opened.
    void makeTreeTab();
};

} // namespace fondara

/*
 * Evens out the parents of the top nodes in the local table, sorts it, fills the tree from it and
 * opens the upper nodes.
 */
#include "objects/ui/din276_tree.h"

#include "objects/tables/tree_tables.h"
#include "shell/logic/app.h"

namespace fondara {

using db::din276tree;

void Din276Tree::makeTreeTab()
{
    if (!openTabs())
        return;
    Cursor& table = app().workspace().reopen(din276tree);
    const Predicate isTop = startsWith(din276tree.parent, "0");
    // A parent that merely starts with 0, such as "01", becomes plain "0".
    for (int position = 0; position < table.count(); ++position) {
        if (holds(isTop && din276tree.parent != "0", table.rowAt(position)))
            table.setAt(position, {{din276tree.parent, "0"}});
    }
    // The top nodes go by their texts, all others by their keys.
    table.setOrder({fondara::choose(isTop, din276tree.text, ""), bytewise(din276tree.key)});
    fillTree(table);
    for (const Row& node : table.rows()) {
        if (holds(isTop || startsWith(din276tree.parent, "1"), node))
            positioniereNode(node[din276tree.key]);
    }
    // Opening nodes has made the last of them current.
    clearCurrent();
    scrollToTop();
}

} // namespace fondara

#pragma once

#include "framework/layout.h"
#include "projects/ui/main_window/project_cursors.h"

namespace fondara {

class MyTree;
class ProjVerw;

/// The page "Projektdetails": one project as a tree, and the grids of the current node. While it
/// is in front it holds the project's lock, or else is in view mode.
class DetailsPage
{
public:
    explicit DetailsPage(ProjVerw& window);

    Item layout();
    QString caption() const;
    /// Of the current node; None while the page is not in front.
    ProjectLevel level() const;

    void enter();
    void leave();

    /// Brings the tree up to date. The current node stays, or gives way to the one above it.
    void rebuildTree();
    bool has(ProjectLevel level, int id) const;
    /// Makes a node current, if there is such a one, and reads nothing.
    bool select(ProjectLevel level, int id);
    /// Shows the current node as after a click: its grids start at their first rows.
    void refreshPage2();
    /// All three in turn, after a command has added or removed a node.
    void goTo(ProjectLevel level, int id);
    /// After a form or a command that leaves the clerk where they were.
    void reread();
    /// After another window has had the shared cursors.
    void restore(const Selection& before);

    /// Whether the current section may be given a further plan.
    bool offersPlan() const;
    bool offersBooking() const;

private:
    bool readProject();
    void fillTree(std::vector<TreeNode> nodes);
    void selectFirstPlan();
    void askForCompletion();
    void followToolbar(const Cursor& moved);

    ProjVerw& m_window;
    App& m_app;
    ProjectCursors& m_cursors;
    MyTree& m_tree;
    Subscription m_toolbarMoves;

    std::vector<TreeNode> m_nodes;
    int m_project = 0;   ///< while the page is in front
    int m_aktProjS2 = 0; ///< the project that it showed last
};

} // namespace fondara

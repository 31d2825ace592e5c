#pragma once

#include "framework/layout.h"
#include "projects/ui/main_window/region_tree.h"

namespace fondara {

class Grid;
class ProjVerw;

/// The page "Projektliste": the region tree, and the projects below its current node that pass
/// the workstation's filter set. Only the projects of that node are read from the store, so that
/// a click costs the same however many there are elsewhere.
class ListPage
{
public:
    static inline const QString filterTab = "PROJEKTEV";

    enum class Cause {
        Start,
        Filter, ///< another filter set
        Click,  ///< a list without the current project then has no current row, else its first
        Return, ///< from the details or from a form
    };

    explicit ListPage(ProjVerw& window);

    Item layout();
    RegionTree& regions() { return m_regions; }

    void refreshPage1(Cause cause);
    /// Comes to the front with the object's node as the current one.
    void posInObjTree(int objnr);
    void showProject(int projectId);

    /// Makes the set that the filter toolbar shows the workstation's.
    void storeChosenFilter();
    void filterChanged();

    /// While another window is active, that may need any project in the shared cursor.
    void lend();
    void takeBack();

    bool mayCreate() const;
    /// A project on an object's node, and an object on any other.
    void newRecord();
    bool deleteProject(bool ask);
    /// Once a second, while the window is active.
    void tick();

private:
    Predicate currentFilter();
    void readProjectsOfNode();
    void dropNodeOfLostObject();
    void followProject();
    void newProject();
    void neuanlage();

    ProjVerw& m_window;
    App& m_app;
    Cursor& m_projects;
    Cursor& m_objects;
    RegionTree m_regions;
    Grid* m_grid = nullptr;

    QString m_readKey; ///< the node whose projects the cursor holds
    Subscription m_borrowing;
    bool m_wasDisturbed = false;
    bool m_wantsNewObject = false;
};

} // namespace fondara

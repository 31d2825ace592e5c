#pragma once

#include "framework/tree/my_tree.h"
#include "shell/logic/protocol_replay.h"
#include "shell/logic/regional_tree.h"

namespace fondara {

/// The regional structure with its objects, shown from the workstation's own table and kept in
/// step with what all workstations change.
class RegionTree
{
public:
    explicit RegionTree(App& app);

    MyTree& control() const { return m_tree; }
    RegionLevel level() const { return RegionLevel(m_tree.nEbene()); }
    /// The object of the current node; 0 above that level.
    int objnr() const { return level() == RegionLevel::Objekt ? m_tree.nKeyId() : 0; }

    /// Builds the table when it is missing. The current node stays; at first it is the root.
    void fill();
    /// Fills it anew when somebody else has rebuilt or closed the table.
    void followTable();
    /// Notes where the replay is to begin. False when the protocol cannot be read.
    bool startReplay();
    /// Applies what has been changed since the last call, and gives the objects among it.
    std::vector<int> replayChanges();

    /// Makes the object's node current. One that the tree lacks is sought in the protocol.
    void selectObject(int objnr);
    void removeCurrentNode();

private:
    void apply(ChangeKind kind, const TreeNode& node);
    void showIcon(const QString& key);
    void expanded(const QString& key, bool isFirst);

    App& m_app;
    MyTree& m_tree;
    ProtocolReplay m_replay;
    Subscription m_tableEvents;
    bool m_isReplaying = false;
    bool m_isWriting = false;
    bool m_isStale = false; ///< somebody else has built the table anew
};

} // namespace fondara

#pragma once

#include "framework/timers.h"
#include "framework/tree/my_tree.h"
#include "shell/tables/protocols.h"

namespace fondara {

/// Whether the node's level has been built, and so it is, or could be scrolled, in view.
bool isKeyInNode(const MyTree& tree, const QString& key);
/// Likewise for its children.
bool isParentInNode(const MyTree& tree, const QString& parent);

/// Lets the clerk type over the text of the current node, which no click does by itself. Enter or
/// leaving retitles it and then tells `retitled`; Escape or an empty text leaves it.
void startLabelEdit(MyTree& tree, std::function<void(const QString& key)> retitled = {});

/// A tree that follows what other workstations add to a change protocol after its form has opened,
/// from `timer().start()` on. Unlike ProtocolReplay it keeps no position for the next time.
class TvCont : public ControlOf<TvCont, QWidget>
{
public:
    TvCont(const QString& name, const db::TreeProtocol& protocol);

    MyTree& myTree;
    QString timerText = "Timerrefresh";

    /// Null when the protocol could not be read, and until the form opens.
    CommandTimer* timer() const { return m_timer; }

private:
    bool isUsable() const override { return true; }
    void attached() override;
    int lastRow() const;
    void replay();

    const db::TreeProtocol& m_protocol;
    CommandTimer* m_timer = nullptr;
    int m_position = 0;
};

} // namespace fondara

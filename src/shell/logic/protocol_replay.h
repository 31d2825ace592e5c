#pragma once

#include "base/tree_key.h"
#include "shell/logic/app.h"
#include "shell/tables/protocols.h"

namespace fondara {

/// Follows a protocol of tree changes from the position up to which this workstation has applied
/// it. A window calls replay() from a timer.
class ProtocolReplay
{
public:
    ProtocolReplay(App& app, const db::TreeProtocol& protocol) : m_app(app), m_protocol(protocol) {}

    /// Hands the rows behind the position to `apply`, in their order, and gives their number.
    /// When `apply` throws, that row comes again the next time.
    int replay(const std::function<void(ChangeKind, const TreeNode&)>& apply);

    /// A workstation that has never replayed starts at the present end.
    int getRefPos();
    /// False when the workstation has no row to keep it in; it is then only remembered here.
    bool setRefPos(int position);

    /// 0 for an empty protocol.
    int lastRow() const;

private:
    App& m_app;
    const db::TreeProtocol& m_protocol;
    std::optional<int> m_position;
};

} // namespace fondara

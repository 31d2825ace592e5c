#include "framework/callers_cursors.h"

namespace fondara {

namespace {

constexpr auto name = "callersCursors";

} // namespace

CallersCursors::CallersCursors(Workspace& workspace) : m_workspace(workspace)
{
    setObjectName(name);
    for (Cursor* cursor : workspace.openCursors()) {
        // A work table has no store to be read from.
        if (!dynamic_cast<const WorkTable*>(&cursor->relation()))
            m_noted.push_back({cursor, cursor->filter(), cursor->key()});
    }
}

CallersCursors* CallersCursors::of(const QObject& form)
{
    return dynamic_cast<CallersCursors*>(
        form.findChild<QObject*>(name, Qt::FindDirectChildrenOnly));
}

void CallersCursors::reopenClosed() const
{
    for (const auto& [cursor, filter, key] : m_noted) {
        if (m_workspace.find(cursor->alias()))
            continue;
        m_workspace.reopen(cursor->relation(), cursor->alias());
        cursor->setFilter(filter);
        cursor->locateKey(key);
    }
}

} // namespace fondara

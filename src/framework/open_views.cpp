#include "framework/open_views.h"

namespace fondara {

Cursor& OpenViews::open(const Relation& relation)
{
    Cursor* open = m_app.workspace().find(relation);
    return open ? *open : reopen(relation);
}

Cursor& OpenViews::reopen(const Relation& relation)
{
    Workspace& workspace = m_app.workspace();
    try {
        return workspace.reopen(relation);
    } catch (const StoreError&) {
        m_failed.append(relation.name());
        if (!workspace.find(relation))
            m_unread.append(relation.name());
        return workspace.openUnread(relation);
    }
}

void OpenViews::reread(const std::vector<Cursor*>& cursors)
{
    for (Cursor* cursor : cursors) {
        try {
            cursor->requeryInPlace();
        } catch (const StoreError&) {
            m_failed.append(cursor->alias());
            m_unread.append(cursor->alias());
        }
    }
}

bool OpenViews::reportFirst()
{
    return report("Fehler beim Öffnen von " + m_failed.value(0) + '!');
}

bool OpenViews::report(const QString& message)
{
    if (m_failed.isEmpty())
        return true;
    for (const QString& alias : std::exchange(m_unread, {}))
        m_app.workspace().close(alias);
    m_app.msgBox(message.isEmpty() ? "OpenError: " + m_failed.join(',') : message, box::stop);
    return false;
}

} // namespace fondara

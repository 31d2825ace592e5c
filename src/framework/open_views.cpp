/*
 * Lets a window ask for all its cursors before any failure is shown. A StoreError is caught and
 * noted twice: in `m_failed` for the message, and in `m_unread` for the aliases that discard()
 * closes.
 */
#include "framework/open_views.h"

namespace fondara {

Cursor& OpenViews::open(const Relation& relation, const QString& alias)
{
    Cursor* open = m_app.workspace().find(alias.isEmpty() ? relation.name() : alias);
    return open ? *open : reopen(relation, alias);
}

Cursor& OpenViews::reopen(const Relation& relation, const QString& alias)
{
    Workspace& workspace = m_app.workspace();
    const QString name = alias.isEmpty() ? relation.name() : alias;
    try {
        return workspace.reopen(relation, alias);
    } catch (const StoreError&) {
        m_failed.append(relation.name());
        // A cursor that is still open under this name after the failed read is left off the list,
        // so discard() will not close it.
        if (!workspace.find(name))
            m_unread.append(name);
        return workspace.openUnread(relation, alias);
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
    // Without a failure value(0) is an empty string, and report() returns true before it uses the
    // message.
    return report("Fehler beim Öffnen von " + m_failed.value(0) + '!');
}

void OpenViews::discard()
{
    // The exchange empties the list, so a second discard() closes nothing.
    for (const QString& alias : std::exchange(m_unread, {}))
        m_app.workspace().close(alias);
}

bool OpenViews::report(const QString& message)
{
    if (m_failed.isEmpty())
        return true;
    discard();
    m_app.msgBox(message.isEmpty() ? "OpenError: " + m_failed.join(',') : message, box::stop);
    return false;
}

} // namespace fondara

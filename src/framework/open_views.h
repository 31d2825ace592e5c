#pragma once

#include "shell/logic/app.h"

namespace fondara {

/// Opens the cursors of a window, and collects those that the store cannot give. Make it the
/// form's first member, and let the form's init() return report().
class OpenViews
{
public:
    explicit OpenViews(App& app) : m_app(app) {}

    /// Read unless it is open. One that fails has no rows. A failure names the relation, also
    /// when it is open under another alias.
    Cursor& open(const Relation& relation, const QString& alias = {});
    /// Read in any case.
    Cursor& reopen(const Relation& relation, const QString& alias = {});
    /// Likewise cursors that the form already has. Each stays on its row.
    void reread(const std::vector<Cursor*>& cursors);

    const QStringList& failed() const { return m_failed; }
    /// False when any has failed; it then says `message`, by default "OpenError: " and their names.
    bool report(const QString& message = {});
    /// Likewise, for the windows that name only the first.
    bool reportFirst();
    /// Closes what could not be read, without a word: for a window that stays shut for another
    /// reason before it would name them.
    void discard();

private:
    App& m_app;
    QStringList m_failed;
    QStringList m_unread; ///< open only to be handed out
};

} // namespace fondara

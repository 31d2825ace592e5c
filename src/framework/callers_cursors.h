#pragma once

#include "store/workspace.h"

#include <QObject>

namespace fondara {

/// The cursors that were open when a modal form was called. A form closes shared cursors as if it
/// were alone, but the menu opens it over any other, which goes on with them afterwards.
class CallersCursors : public QObject
{
public:
    explicit CallersCursors(Workspace& workspace);

    /// The one that has been made a child of `form`; null when there is none.
    static CallersCursors* of(const QObject& form);

    /// Reads those that have been closed since, with the filter and current row that they had.
    void reopenClosed() const;

private:
    struct Noted
    {
        Cursor* cursor;
        Predicate filter;
        int key;
    };

    Workspace& m_workspace;
    std::vector<Noted> m_noted;
};

} // namespace fondara

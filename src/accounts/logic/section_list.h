#pragma once

// The construction sections that one profile finances in one budget year.

#include "store/workspace.h"

#include <QHash>

namespace fondara {

/// Builds the local table `akpbalst` anew, and leaves it open, selected and on its first row.
Cursor& kpBaListe(Workspace& workspace, int jahr, int kpId);

/// The letter by which the lists mark a listed building: that of its federal state.
class MonumentMarks
{
public:
    explicit MonumentMarks(Store& store);

    /// For a row of `kp_ba_list`; empty when its building is not listed.
    QString of(const Row& section) const;

private:
    QHash<int, QString> m_states;
};

} // namespace fondara

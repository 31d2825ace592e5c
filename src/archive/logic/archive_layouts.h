#pragma once

// The report layouts that an installation brings for the archive (report id 200, which the
// routing slips share) and the resubmission list (900).

#include "office/report/layout.h"

namespace fondara {

struct ShippedLayout
{
    QString file; ///< in the report folder, without its extension
    report::Layout layout;
};

std::vector<ShippedLayout> archiveLayouts();

} // namespace fondara

#pragma once

// Headings and colours that the pages of the plan form share.

#include "financing/tables/plans.h"

#include <QColor>

namespace fondara {

/// What the amount `betrag2` of a plan in that status is called.
inline QString approvedHeading(Planstatus status, bool reserved)
{
    if (status >= Planstatus::Genehmigt)
        return "genehmigt";
    return reserved ? "reserviert" : "geplant";
}

/// Blue for an account whose money can be paid out.
inline QColor accountColour(bool isPayable)
{
    return isPayable ? QColor(0, 0, 255) : QColor();
}

/// Behind a check mark that is set.
inline constexpr QColor markedColour{255, 110, 110};

} // namespace fondara

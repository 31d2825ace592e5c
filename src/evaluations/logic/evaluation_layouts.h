#pragma once

// The layouts that print the results of the seven evaluation types, report ids 300 to 306.

#include "office/report/layout.h"

namespace fondara {

/// The layout of a catalog row of `evaluationReports()`, by its file name.
report::Layout evaluationLayout(const QString& file);

} // namespace fondara

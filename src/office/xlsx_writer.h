#pragma once

#include "base/result.h"
#include "office/sheet.h"

#include <list>

namespace fondara {

/// Writes the sheets with libxlsxwriter, which also puts its scratch files beside `path`. Only
/// Workbook calls it.
Outcome writeXlsx(const std::list<Sheet>& sheets, const QString& path);

} // namespace fondara

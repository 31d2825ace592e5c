#pragma once

#include <QString>

namespace fondara {

class App;

/// Writes the workbook "Alphaliste" of a profile, with a sheet for each year in which it finances
/// a section, to the local folder. `name` may be any text. The clerk is told how it went.
bool excelKpBaliste(App& app, int kpId, const QString& name);

} // namespace fondara

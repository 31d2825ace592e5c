#pragma once

#include "shell/logic/app.h"
#include "shell/tables/texts.h"

namespace fondara {

/// What is provided for the records of an alias.
struct AppThema
{
    QString caption; ///< in the user's language
    bool archiv = false;
    DistributionTheme dmcode = DistributionTheme::None;
    int id = 0; ///< its row of `appthemen`
};

enum class ThemaFor { Archive = 1, Distribution = 2 };

/// An alias that is not known yet is added, with nothing provided. When the archive is asked for
/// and not provided, the clerk is told so.
AppThema getAPPThema(App& app, ThemaFor purpose, const QString& alias);

} // namespace fondara

#pragma once

#include "base/result.h"

namespace fondara::setup {

/// What the dialog and the terminal say when they ask for the system user's password.
QString passwordRequest(const QString& programFolder);

Outcome checkFirstPassword(const QString& typed, const QString& repeated);

} // namespace fondara::setup

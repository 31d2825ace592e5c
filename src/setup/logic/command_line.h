#pragma once

#include "setup/logic/installation.h"

class QCommandLineParser;

namespace fondara::setup {

void addServerOptions(QCommandLineParser& parser);

/// From `--home` and the server options.
Result<Target> targetOf(const QCommandLineParser& parser);

} // namespace fondara::setup

#pragma once

#include "shell/logic/error_log.h"

namespace fondara {

inline constexpr auto errorHandlerName = "Fondara Error Handler";

struct Circumstances
{
    QDateTime moment;
    QString user;
    QString workstations; ///< how many run
};

/// The state of the program and the machine at a fault. It holds names and ids, and no content of
/// any row: so no password either.
QString statusReport(App& app, const Fault& fault, const ErrorContext& context,
                     const Circumstances& facts);

QString selectedAlias(App& app);
/// "text (detail)", or the text alone.
QString withDetail(const QString& text, const QString& detail);

} // namespace fondara

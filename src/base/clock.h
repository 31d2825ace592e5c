#pragma once

#include <QDateTime>

#include <optional>

namespace fondara {

/// The one source of the date and the time of day.
class Clock
{
public:
    /// Local time, in whole seconds.
    static QDateTime now();
    static QDate today() { return now().date(); }

    /// Stops the clock at `moment`; without one it runs again.
    static void set(std::optional<QDateTime> moment);
};

} // namespace fondara

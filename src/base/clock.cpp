#include "base/clock.h"

namespace fondara {

namespace {
std::optional<QDateTime> stoppedAt;
}

QDateTime Clock::now()
{
    if (stoppedAt)
        return stoppedAt->addMSecs(-stoppedAt->time().msec());

    // Every new row asks for the date, and each conversion to local time looks at the zone's file.
    thread_local std::pair<qint64, QDateTime> last;
    if (const qint64 second = QDateTime::currentSecsSinceEpoch(); second != last.first)
        last = {second, QDateTime::fromSecsSinceEpoch(second)};
    return last.second;
}

void Clock::set(std::optional<QDateTime> moment)
{
    stoppedAt = std::move(moment);
}

} // namespace fondara

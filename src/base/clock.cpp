#include "base/clock.h"

namespace fondara {

namespace {
std::optional<QDateTime> stoppedAt;
}

QDateTime Clock::now()
{
    const QDateTime moment = stoppedAt ? *stoppedAt : QDateTime::currentDateTime();
    return moment.addMSecs(-moment.time().msec());
}

void Clock::set(std::optional<QDateTime> moment)
{
    stoppedAt = std::move(moment);
}

} // namespace fondara

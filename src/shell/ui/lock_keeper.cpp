#include "shell/ui/lock_keeper.h"

#include "framework/desk.h"

namespace fondara {

using namespace std::chrono_literals;

namespace {

constexpr auto usualPause = 3s;
/// Trying to reach a server that is away can hold the window up for seconds.
constexpr auto pauseAfterFailure = 20s;

} // namespace

LockKeeper::LockKeeper(Desk& desk) : QTimer(&desk), m_desk(desk)
{
    setObjectName("lockKeeper");
    connect(this, &QTimer::timeout, this, &LockKeeper::check);
    if (desk.app().data().location().engine() == Engine::Postgres)
        start(usualPause);
}

void LockKeeper::check()
{
    if (m_desk.isBusy())
        return;
    try {
        for (const Place place : {Place::Program, Place::Data})
            m_desk.app().workspace().store(place).isLockedByOther({}); // any statement will do
        setInterval(usualPause);
        m_desk.serverIsBack();
    } catch (const StoreError& error) {
        setInterval(pauseAfterFailure);
        if (error.kind() == StoreError::Kind::LocksLost) {
            stop();
            m_desk.run([&] { m_desk.app().msgBox(error.summary(), box::stop); });
        } else {
            m_desk.serverIsAway();
        }
    }
}

} // namespace fondara

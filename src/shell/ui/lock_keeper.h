#pragma once

#include <QTimer>

namespace fondara {

class Desk;

/// A server that restarts forgets all locks, and a store takes its own again only when it is next
/// used. This uses both shared stores every few seconds, and says when that was too late.
class LockKeeper : public QTimer
{
public:
    /// Does nothing in an embedded installation.
    explicit LockKeeper(Desk& desk);

private:
    void check();

    Desk& m_desk;
};

} // namespace fondara

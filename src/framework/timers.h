#pragma once

#include "framework/desk.h"
#include "shell/logic/protocol_replay.h"

#include <QTimer>

namespace fondara {

class MyTree;

/// Runs `tick` as a command, between the clerk's commands and never into itself. It waits for
/// start(). A fault that the clerk ignores stops it, or the dialog would come with every tick; a
/// server that is away only rests it.
class CommandTimer : public QTimer
{
public:
    CommandTimer(Desk& desk, std::chrono::milliseconds interval, std::function<void()> tick);

    /// What the timeout does.
    void fire();

private:
    Desk& m_desk;
    std::function<void()> m_tick;
    bool m_isTicking = false;
};

/// Every two seconds, brings the changes of `ptvprot` into a themes tree.
std::unique_ptr<CommandTimer> themenTimer(Desk& desk, MyTree& tree);

/// Every two seconds, takes over the image files of the import folder.
std::unique_ptr<CommandTimer> impTimer(Desk& desk);

} // namespace fondara

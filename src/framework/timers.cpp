/*
 * Runs recurring work through the desk while the clerk leaves room for it. A timeout leads to
 * fire, which skips or hands the tick to runInBackground; the two functions at the end supply
 * ticks for the tree and the image import.
 */
#include "framework/timers.h"

#include "framework/tree/my_tree.h"
#include "shell/logic/local_folder.h"

#include <QApplication>
#include <QPointer>

namespace fondara {

using namespace std::chrono_literals;

CommandTimer::CommandTimer(Desk& desk, std::chrono::milliseconds interval,
                           std::function<void()> tick)
    : m_desk(desk)
    , m_tick(std::move(tick))
{
    setInterval(interval);
    connect(this, &QTimer::timeout, this, &CommandTimer::fire);
}

void CommandTimer::fire()
{
    // A skipped tick is not made up for; the next timeout tries again.
    if (m_isTicking || m_desk.isBusy() || QApplication::activePopupWidget())
        return;
    m_isTicking = true;
    const QPointer alive(this); // the tick may close the form that owns this timer
    const bool succeeded = m_desk.runInBackground(m_tick);
    // The members went with the timer, so nothing may touch them from here on.
    if (!alive)
        return;
    m_isTicking = false;
    if (!succeeded && !m_desk.isServerAway())
        stop();
}

std::unique_ptr<CommandTimer> themenTimer(Desk& desk, MyTree& tree)
{
    ProtocolReplay protocol(desk.app(), db::ptvprot);
    protocol.getRefPos();
    const auto apply = [&desk, &tree](ChangeKind kind, TreeNode node) {
        desk.app().notice("PTV-Timerrefresh wird durchgeführt!!");
        if (kind == ChangeKind::Deleted)
            return tree.delNode(node.key);
        if (kind == ChangeKind::Inserted)
            node.icon = "nodocs";
        tree.newNode(node, false);
    };
    // The closure keeps its own copy of the replay, which `mutable` lets change between ticks.
    // Desk and tree are held by reference and must outlive the timer.
    return std::make_unique<CommandTimer>(desk, 2s,
                                          [protocol, apply]() mutable { protocol.replay(apply); });
}

std::unique_ptr<CommandTimer> impTimer(Desk& desk)
{
    return std::make_unique<CommandTimer>(desk, 2s, [&desk] { importImages(desk.app()); });
}

} // namespace fondara

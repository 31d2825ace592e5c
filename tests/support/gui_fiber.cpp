/*
 * Switches between a test and the program on two stacks of one thread. A call of run queues the
 * job, enters the program's stack and returns once the program's event loop has been idle for
 * several rounds or the program has ended. Exceptions cross between the stacks only as m_fault,
 * which run throws again on the caller's side.
 */
#include "support/gui_fiber.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

#include <ucontext.h>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/common_interface_defs.h>
#else
#define __sanitizer_start_switch_fiber(...)
#define __sanitizer_finish_switch_fiber(...)
#endif

namespace fondara {

namespace {

constexpr size_t stackSize = 8 << 20;

/// Handling one event may post the next, so the program is at rest only after some empty rounds.
constexpr int roundsUntilAtRest = 4;

// The entry function gets no arguments from makecontext, so it finds its object here.
GuiFiber* starting = nullptr;

} // namespace

struct GuiFiber::Stacks
{
    std::unique_ptr<char[]> memory{new char[stackSize]};
    ucontext_t program;
    ucontext_t caller;
    const void* callerBottom = nullptr;
    size_t callerSize = 0;
};

GuiFiber::GuiFiber(std::function<void()> program)
    : m_program(std::move(program))
    , m_stacks(std::make_unique<Stacks>())
{
    // makecontext needs a context that getcontext has filled in, with its stack already set.
    getcontext(&m_stacks->program);
    m_stacks->program.uc_stack = {.ss_sp = m_stacks->memory.get(), .ss_size = stackSize};
    makecontext(&m_stacks->program, enter, 0);
    m_idle = QObject::connect(QAbstractEventDispatcher::instance(),
                              &QAbstractEventDispatcher::aboutToBlock, [this] { whenIdle(); });
}

GuiFiber::~GuiFiber()
{
    QObject::disconnect(m_idle);
}

void GuiFiber::enter()
{
    GuiFiber& self = *starting;
    __sanitizer_finish_switch_fiber(nullptr, &self.m_stacks->callerBottom,
                                    &self.m_stacks->callerSize);
    try {
        self.m_program();
    } catch (...) {
        self.m_fault = std::current_exception();
    }
    // Set before the last switch, so that run refuses to enter this stack again; enter must never
    // return, as it has no caller.
    self.m_hasEnded = true;
    self.switchToCaller();
}

void GuiFiber::run(std::function<void()> job)
{
    if (m_hasEnded || m_isInProgram)
        throw std::logic_error(m_hasEnded ? "the program has ended" : "a job cannot start a job");
    if (job) {
        // An exception must not pass through Qt's event loop, so it is kept until control is back
        // in run.
        const auto guarded = [this, job = std::move(job)] {
            try {
                job();
            } catch (...) {
                m_fault = std::current_exception();
            }
        };
        // Queued, the job waits for whichever loop of the program runs next, such as that of an
        // open message box.
        QMetaObject::invokeMethod(qApp, guarded, Qt::QueuedConnection);
    }
    switchToProgram();
    if (m_fault)
        std::rethrow_exception(std::exchange(m_fault, nullptr));
}

void GuiFiber::whenIdle()
{
    // The dispatcher serves the whole thread, so it also reports loops that the test itself runs
    // outside the program.
    if (!m_isInProgram)
        return;
    // Rounds one to three only wake the loop again; the fourth hands control to the test. After
    // the next run, execution continues below, and the wake-up keeps the loop from blocking before
    // it sees the new job.
    if (++m_idleRounds >= roundsUntilAtRest)
        switchToCaller();
    QAbstractEventDispatcher::instance()->wakeUp();
}

void GuiFiber::switchToProgram()
{
    starting = this;
    m_idleRounds = 0;
    m_isInProgram = true;
    [[maybe_unused]] void* frames = nullptr;
    __sanitizer_start_switch_fiber(&frames, m_stacks->memory.get(), stackSize);
    swapcontext(&m_stacks->caller, &m_stacks->program);
    __sanitizer_finish_switch_fiber(frames, nullptr, nullptr);
}

void GuiFiber::switchToCaller()
{
    m_isInProgram = false;
    [[maybe_unused]] void* frames = nullptr;
    // A null pointer tells the sanitizer that this stack is finished for good.
    __sanitizer_start_switch_fiber(m_hasEnded ? nullptr : &frames, m_stacks->callerBottom,
                                   m_stacks->callerSize);
    swapcontext(&m_stacks->program, &m_stacks->caller);
    __sanitizer_finish_switch_fiber(frames, &m_stacks->callerBottom, &m_stacks->callerSize);
}

} // namespace fondara

#pragma once

#include <QMetaObject>

#include <functional>
#include <memory>

namespace fondara {

/// Runs the program, with its real event loops, on a stack of its own in this thread, and gives
/// control back whenever it waits for the clerk. So a test reads from top to bottom even while
/// modal forms and message boxes block their callers.
class GuiFiber
{
public:
    explicit GuiFiber(std::function<void()> program);
    GuiFiber(const GuiFiber&) = delete;
    ~GuiFiber();

    /// Lets the program run until it waits or ends. `job` runs in its innermost event loop. What
    /// the job or the program throws is thrown here.
    void run(std::function<void()> job = {});
    bool hasEnded() const { return m_hasEnded; }

private:
    struct Stacks;

    static void enter();
    void whenIdle();
    void switchToProgram();
    void switchToCaller();

    std::function<void()> m_program;
    std::unique_ptr<Stacks> m_stacks;
    QMetaObject::Connection m_idle;
    std::exception_ptr m_fault;
    int m_idleRounds = 0;
    bool m_isInProgram = false;
    bool m_hasEnded = false;
};

} // namespace fondara

#pragma once

// For a step that must never wait on what somebody placed in a shared folder, such as a named
// pipe: the test fails when it does, rather than hanging.

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <thread>

namespace fondara {

/// Runs `step` on a thread of its own and waits at most `patience` for its result; nothing when
/// it has not ended by then. The thread is then left behind, so give the step only what it owns
/// (captured by value), never the test's locals by reference.
template<class T>
std::optional<T> within(std::function<T()> step,
                        std::chrono::milliseconds patience = std::chrono::seconds(1))
{
    auto result = std::make_shared<std::optional<T>>();
    auto ended = std::make_shared<std::promise<void>>();
    std::future<void> end = ended->get_future();
    std::thread([result, ended, step = std::move(step)]() mutable {
        *result = step();
        step = nullptr; // what it holds goes before the test goes on
        ended->set_value();
    }).detach();
    if (end.wait_for(patience) != std::future_status::ready)
        return std::nullopt;
    return *result;
}

} // namespace fondara

#pragma once

#include <QString>

#include <chrono>
#include <functional>

namespace fondara {

/// What all stores of this process have sent to their engines.
struct Statistics
{
    qint64 statements = 0;
    std::chrono::nanoseconds time{};

    /// Called with the text of each statement before it is sent.
    std::function<void(const QString&)> beforeStatement;
};

Statistics& statistics();

} // namespace fondara

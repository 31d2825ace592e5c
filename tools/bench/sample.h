#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <vector>

namespace fondara::bench {

/// This clock reads the same in all processes of the machine.
using Moment = std::chrono::steady_clock::time_point;

/// What one run of an action cost.
struct Sample
{
    double ms = 0;
    double sqlMs = 0;
    double statements = 0;
    double peakMb = 0; ///< of the process, since it started

    /// Separated by tabs.
    QString toText() const;
    static Sample fromText(const QString& line);
};

Sample measure(const std::function<void()>& work, Moment since = Moment::clock::now());

/// From now on, measure() prints its statements with their times.
void traceStatements();

/// The median of each figure, but the highest peak.
Sample summarise(std::vector<Sample> samples);

} // namespace fondara::bench

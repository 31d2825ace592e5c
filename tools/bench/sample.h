#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <optional>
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
    /// Counted by callgrind when the process runs under it (`countedInstructions`), else 0.
    double instructions = 0;

    /// Separated by tabs.
    QString toText() const;
    static Sample fromText(const QString& line);
};

/// Measures `work`, or with `since` everything from that moment on, the start of the process.
/// Under callgrind, each measurement ends with a dump of what it counted.
Sample measure(const std::function<void()>& work, std::optional<Moment> since = {});

/// What callgrind counted in each measurement of a process that wrote its dumps to `outFile`, in
/// order. Throws when a dump cannot be read.
std::vector<double> countedInstructions(const QString& outFile);

/// From now on, measure() prints its statements with their times.
void traceStatements();

/// The median of each figure, but the highest peak.
Sample summarise(std::vector<Sample> samples);

} // namespace fondara::bench

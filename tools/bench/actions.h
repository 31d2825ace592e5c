#pragma once

#include "bench/sample.h"
#include "support/workstation.h"

namespace fondara::bench {

/// What a measuring process is asked for.
struct Job
{
    Workstation workstation;
    int runs = 1;
    Moment processStart;
};

struct Action
{
    QString name;
    /// Starts the program and gives a sample for each run, or only one where a run takes a process
    /// of its own. Throws when the action did not do what it is timed for.
    std::vector<Sample> (*play)(WindowDriver& ui, const Job& job);
    int runs;

    // What it may cost.
    int ms; ///< embedded; a server may take twice as long
    int statements;
    bool mayGrow; ///< else by half at most, from the medium data to the large
    /// A click that a clerk in a branch office makes over a line: with one round trip of
    /// `roundTripMs` a statement it still takes no more than `clickMs`.
    bool overLine = false;
};

constexpr int roundTripMs = 1;
constexpr int clickMs = 100;

const std::vector<Action>& actions();

} // namespace fondara::bench

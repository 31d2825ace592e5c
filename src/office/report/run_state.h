#pragma once

// What a run knows between two pages: the bands still to place and the sums so far. Only the
// run's own files read it.

#include "office/report/report_run.h"

namespace fondara::report {

/// A band's place in the stream of bands, and the row its fields show.
struct ReportRun::Pending
{
    BandKind kind;
    int group;
    int row;
};

struct ReportRun::State
{
    int page = 0;
    int nextRow = 0;
    bool begun = false;
    bool ended = false;
    std::vector<Pending> queue;
    std::vector<Value> totals;
    double splitOffset = 0; ///< how much of the first pending band is printed already
    int lastRow = -1;       ///< of the band placed last
    /// The row where each group that is open began, whose values its header shows again on a
    /// page that goes on with it; -1 for one that has not begun.
    std::vector<int> groupRows;
    /// Whether the page laid out last holds nothing but its heads and feet.
    bool bareBody = false;
    /// A header printed again at the top of a page, which `isContinued` tells its fields.
    bool repeating = false;
};

} // namespace fondara::report

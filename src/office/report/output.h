#pragma once

#include "base/result.h"
#include "office/report/report_run.h"

class QPrinter;

namespace fondara::report {

/// Writes every page into a PDF file, which replaces one of that name only when it is complete.
/// Gives the number of pages.
Result<int> writePdf(ReportRun& run, const QString& path);

/// Sets the printer to the run's paper and prints every page on it.
Result<int> print(ReportRun& run, QPrinter& printer);

/// Sets the page size, the orientation and no margins, since the layout has its own.
void preparePrinter(const ReportRun& run, QPrinter& printer);

} // namespace fondara::report

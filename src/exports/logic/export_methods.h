#pragma once

#include "exports/logic/export_frame.h"

namespace fondara {

/// Writes the workbook of one template; the result is the closing notice.
using ExportMethod = Result<QString> (*)(const ExportInput& input);

/// The method that a template names, ignoring case and blanks around it; none for another name.
ExportMethod findExportMethod(const QString& name);

// Type 1: criterion by reference, a pair of columns per group account.
Result<QString> awt1v01(const ExportInput& input); ///< every group account
Result<QString> awt1v02(const ExportInput& input); ///< the group accounts with money
Result<QString> awt1v03(const ExportInput& input); ///< split group accounts by profile

// Type 2: cases and totals per criterion value.
Result<QString> awt2v01(const ExportInput& input);

// Type 3: the alpha list of sections.
Result<QString> awt3v01(const ExportInput& input); ///< with parish, section and state
Result<QString> awt3v02(const ExportInput& input); ///< the date as YYYYMMDD
Result<QString> awt3v03(const ExportInput& input); ///< the group accounts with money
Result<QString> awt3v04(const ExportInput& input); ///< split group accounts by profile

// Type 4: a sheet per clerk.
Result<QString> awt4v01(const ExportInput& input); ///< the positions by object, project, section
Result<QString> awt4v02(const ExportInput& input); ///< the sums per budget year and account

// Type 5: projects with their funding groups, and the split over the accounts.
Result<QString> awt5v01(const ExportInput& input);

// Type 6: a sheet per group account with the year sums of its profiles.
Result<QString> awt6v01(const ExportInput& input);

// Type 7: sections per account profile and budget year.
Result<QString> awt7v01(const ExportInput& input);

} // namespace fondara

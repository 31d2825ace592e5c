#pragma once

#include <QString>

#include <vector>

namespace fondara {

class Store;

/// A catalog row of the evaluation results.
struct EvaluationReport
{
    int reportId;
    const char* file; ///< its layout in the report folder, without the extension
    const char* title;
    const char* method;
    bool isStandard;
};
const std::vector<EvaluationReport>& evaluationReports();

/// One standard definition per evaluation type, and the charts 300 to 304 and 306. The catalog
/// rows of their reports come with the shipped layouts.
void addEvaluationsRows(Store& store);

} // namespace fondara

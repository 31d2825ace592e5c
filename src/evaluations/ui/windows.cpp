/*
 * Ties the four evaluation windows to the names under which a Registry holds them; a window added
 * here needs its header included above.
 */
#include "evaluations/ui/windows.h"

#include "evaluations/ui/ausw_verw.h"
#include "evaluations/ui/designer/report_designer.h"
#include "evaluations/ui/graph_form.h"
#include "evaluations/ui/sys_reports.h"

namespace fondara {

void registerEvaluationWindows(Registry& registry)
{
    registry.add<ReportDesigner>("reportdesigner");
    registry.add<SysReports>("sysreports");
    registry.add<AuswVerw>("auswverw");
    registry.add<GraphForm>("graph");
}

} // namespace fondara

#pragma once

// The columns of the grids on the page "Projektdetails".

#include "framework/grid/grid_column.h"

namespace fondara {

class ProjectCursors;
class ProjVerw;

std::vector<GridColumn> sectionColumns();
std::vector<GridColumn> participantColumns();
std::vector<GridColumn> costPositionColumns(ProjVerw& window);
std::vector<GridColumn> invoiceColumns();
std::vector<GridColumn> planColumns(ProjVerw& window);
std::vector<GridColumn> positionColumns(const ProjectCursors& cursors);
std::vector<GridColumn> bookingColumns(const ProjectCursors& cursors);
std::vector<GridColumn> statementColumns(const ProjectCursors& cursors);

/// Of a plan: reserved, but not approved yet.
Predicate isReservedPlan();
/// What a plan has reserved or approved; nothing while it is only proposed or planned.
Expr<Money> bindingAmountOfPlan();

} // namespace fondara

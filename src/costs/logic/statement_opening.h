#pragma once

// What the statement form works on: which statement, its sections and its positions.
//
//     StatementWork work = *openStatement(store, {projectId, kfId, today});
//     ... the clerk marks sections and enters income in work.sections and work.positions ...
//     bookStatement(store, work, figures);
//
// A draft is summed again from its sections each time it is opened; a valid statement shows what
// was frozen when it was booked.

#include "costs/logic/statement_figures.h"
#include "store/store.h"

namespace fondara {

struct StatementWork
{
    int kfId = 0;
    bool isValid = false;
    std::vector<Row> sections;  ///< of `kfbalst`
    std::vector<Row> positions; ///< of `projfpp`, in the order by section
};

/// Creates a draft. With a predecessor that exists, it takes over all its fields and its
/// series; otherwise it starts a new series of the project with the parish's address. Either
/// way it takes the project's financial clerk with his contact data. Gives the new key.
int makeNewKf(Store& store, int projectId, int predecessorId = 0);

/// Which statement the form works on, with its working rows. `kfId` 0 creates one for the
/// sections that no statement holds yet; the only statement of a project, while it is a draft,
/// is taken instead. A draft is dated today and its head summed again from its sections, which
/// is stored. Refuses a statement that is not of the project.
Result<StatementWork> openStatement(Store& store, int projectId, int kfId);

/// A row of `kfbalst` from a stored section.
Row sectionRow(const Row& section, bool marked);

/// The financing positions of a section, of all its plans, as working rows; `firstRowId`
/// numbers them.
std::vector<Row> sectionPositions(Store& store, int sectionId, int firstRowId);

/// The working rows of a valid statement, from its frozen positions.
std::vector<Row> frozenPositions(Store& store, int kfId);

/// The draft's date and figures from the current amounts of its marked sections.
void positioniereKf(Store& store, int kfId, const std::vector<Row>& sections);

/// The address linked to the parish, as the letter writes it; none when there is none.
std::optional<std::pair<int, QString>> defaultAddress(Store& store, int parishId);

/// The object of the project, as the view of objects shows it.
std::optional<Row> projectObject(Store& store, int projectId);

} // namespace fondara

#pragma once

// What the clerk changes in an open statement, apart from the booking. Marks and actual
// expenses are stored at once; the positions live in the working rows until the booking.

#include "costs/logic/statement_opening.h"

namespace fondara {

/// Whether the mark of a section may be taken away: not while another statement holds it.
bool mayUnmark(Store& store, int kfId, int sectionId);

/// Marks or unmarks `sectionId` in the statement: its copy in `kf_bauma` and the section's
/// `kf_id` change together. Marking adds the section's positions and derives the actions of all
/// positions anew; unmarking removes the section's positions, new ones too.
Outcome markSection(Store& store, StatementWork& work, int sectionId, bool marked);

/// The actual expenses of a marked section, into its copy and into the section.
Outcome setActualExpenses(Store& store, StatementWork& work, int sectionId, Money amount);

/// The approval dates of the plans of the marked sections, oldest first: "10.02.2021, 03.05.2021".
QString approvalDates(Store& store, int projectId, const std::vector<Row>& sections);

/// The head figures of a draft into its row; a valid statement is left alone.
void storeHeadFigures(Store& store, int kfId, const HeadFigures& figures);

/// Adds a new follow-up position on the profile, in the section of `current` (else of the first
/// marked section) and the year, and gives its `row_id`. Refuses a profile that does not exist.
Result<int> addFollowUpPosition(Store& store, StatementWork& work, int kpId, int year,
                                const Row* current);

/// A valid statement that is deleted takes its sections' copies and its positions along; its
/// sections go back to the latest other statement that holds them. Bookings and plans stay.
Outcome deleteValidStatement(Store& store, int kfId);

/// The next statement of the series of the valid statement `kfId`: refuses one that is not the
/// last of its series. Gives the new draft opened.
Result<StatementWork> newFollowUpStatement(Store& store, int projectId, int kfId);

/// The distribution list: one row for each library entry. With `defaults`, the entries marked
/// standard are marked as well and every row takes the library's position.
std::vector<Row> distributionList(Store& store, int kfId, bool defaults);
/// Stores the marked rows as the statement's list and deletes the unmarked ones.
void saveDistributionList(Store& store, int kfId, const std::vector<Row>& rows);

} // namespace fondara

/*
 * Builds the list of amount columns from the group accounts of a selection, and reads the matching
 * amount out of a result row. The two functions are joined by the position, counted from 1 in the
 * order of `vfmaglib`.
 */
#include "exports/logic/account_columns.h"

#include "accounts/tables/account.h"
#include "evaluations/tables/result_table.h"
#include "store/store.h"

namespace fondara {

std::vector<AccountColumn> accountColumns(const ExportInput& input, SplitGroups split)
{
    std::vector<AccountColumn> columns;
    const std::vector<Row> groups = input.data.rows(db::vfmaglib, input.selection);
    std::vector<Row> profiles;
    if (split == SplitGroups::IntoProfiles)
        profiles = input.data.rows(db::vktoprofil, input.selection);
    for (size_t at = 0; at < groups.size(); ++at) {
        const Row& group = groups[at];
        // Counted over all group accounts, split or not, so each profile of the third one carries
        // position 3.
        const int position = int(at) + 1;
        if (split == SplitGroups::No || !group[db::fmag.splitten]) {
            columns.push_back({group[db::fmag.titel].trimmed(), position, group.key()});
            continue;
        }
        // Within their group account the profiles keep the order of `vktoprofil`.
        for (const Row& profile : profiles) {
            if (profile[db::ktoprofil.fmag_id] != group.key())
                continue;
            columns.push_back({profile[db::vktoprofil.titel_a].trimmed() + " - "
                                   + profile[db::vktoprofil.titel_b].trimmed(),
                               position, group.key(), profile.key(),
                               profile[db::ktoprofil.fma_id]});
        }
    }
    return columns;
}

Money amountField(const Row& row, int position)
{
    return position <= db::Abfrage::amountCount ? row[db::abfrage.btrg(position)] : Money();
}

} // namespace fondara

#pragma once

// The columns of amounts that the workbooks of types 1 and 3 give the group accounts.

#include "exports/logic/export_frame.h"

namespace fondara {

/// A group account, or a profile of a split one.
struct AccountColumn
{
    QString title;
    int position = 0;  ///< of the group account in `vfmaglib`, from 1: its amount field
    int fmagId = 0;    ///< the group account
    int profileId = 0; ///< the profile of a split group account; 0 for a whole group account
    int fmaId = 0;     ///< the profile's sub-account type

    bool isProfile() const { return profileId != 0; }
};

enum class SplitGroups { No, IntoProfiles };

/// The group accounts of `vfmaglib` in its order. Split into profiles, a group account marked
/// `splitten` gives one column per profile, titled "group - sub-account", and none without
/// profiles.
std::vector<AccountColumn> accountColumns(const ExportInput& input, SplitGroups split);

/// The amount field of a result row that belongs to the group account at `position`; nothing for
/// one beyond the fields that the result table has.
Money amountField(const Row& row, int position);

} // namespace fondara

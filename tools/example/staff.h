#pragma once

#include "example/workshop.h"
#include "shell/tables/clerks.h"

namespace fondara::example {

/// The clerks, as rows of `sachbear`.
struct Staff
{
    std::vector<Row> technical;
    std::vector<Row> financial;
    int systemClerk = 0;
    /// The clerk of the user `accountUser`; neither technical nor financial.
    int accountManager = 0;
    int department = 0;
};

/// Clerks, departments, the second user, and the settings of the installation.
Staff addStaff(Workshop& shop);

} // namespace fondara::example

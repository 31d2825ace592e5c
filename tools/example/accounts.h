#pragma once

#include "example/staff.h"

namespace fondara::example {

struct Profile
{
    int id;
    int groupId;
    int typeId;
    QString group;
    QString type;
    bool isPayable;
    bool isProgramme; ///< one of the many that only the largest size has
};

// The group accounts that the plans ask for by name; the funds are named in the catalogue.
inline const QString grants = "Bauzuweisung";
inline const QString ownFunds = "Eigenmittel";
inline const QString thirdParties = "Zuschüsse Dritter";
inline const QString loans = "Darlehen";

/// Group accounts, sub-account types, profiles and their tree, with managers and rights.
std::vector<Profile> addAccounts(Workshop& shop, const Staff& staff);

} // namespace fondara::example

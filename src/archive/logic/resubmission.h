#pragma once

#include "store/store.h"

namespace fondara {

/// What a final cost statement wants to be reminded of.
struct RepaymentRequest
{
    int projectId;
    int clerkId; ///< the technical clerk of the section
    QDate due;
    QString info;
};

/// Enters the request in the resubmission list. A project has one such entry: a later request
/// changes its date and text, but not its clerk.
void setWV(Store& store, const RepaymentRequest& request);

} // namespace fondara

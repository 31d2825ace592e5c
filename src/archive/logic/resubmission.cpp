/*
 * Writes the reminder for a repayment request, updating the project's entry when there is one and
 * inserting it otherwise.
 */
#include "archive/logic/resubmission.h"

#include "archive/tables/distribution.h"

namespace fondara {

void setWV(Store& store, const RepaymentRequest& request)
{
    const auto& entry = db::wiedervorlage;
    constexpr auto kind = ResubmissionKind::RepaymentRequest;
    store.transaction([&] {
        // The kind is part of the match, so that an entry of another kind with the same linkid
        // stays untouched.
        if (const auto known =
                store.first(entry, entry.art_id == kind && entry.linkid == request.projectId)) {
            store.update(entry, known->key(),
                         {{entry.datum, request.due}, {entry.info, request.info}});
            return;
        }
        store.insert(entry, {{entry.art_id, kind},
                             {entry.titel, "Rückzahlungsanforderung KF"},
                             {entry.info, request.info},
                             {entry.sb_id, request.clerkId},
                             {entry.datum, request.due},
                             {entry.linkid, request.projectId}});
    });
}

} // namespace fondara

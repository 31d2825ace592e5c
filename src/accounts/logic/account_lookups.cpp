/*
 * Finds profiles, their group accounts and their titles by key. Unknown keys give 0 or empty
 * values instead of an error, and callers such as saveProfileBudget() rely on that 0.
 */
#include "accounts/logic/account_lookups.h"

#include "accounts/tables/account.h"

namespace fondara {

using namespace db;

int getKpId(Store& store, int fmagId, int fmaId)
{
    return store.value(
        from(ktoprofil).where(ktoprofil.fmag_id == fmagId && ktoprofil.fma_id == fmaId),
        ktoprofil.lfdnr);
}

int getFmagId(Store& store, int kpId)
{
    return store.value(from(ktoprofil).where(ktoprofil.lfdnr == kpId), ktoprofil.fmag_id);
}

QString getKpTitel(Store& store, int kpId)
{
    const auto name = profileName(store, kpId);
    // An unknown profile needs its own case: joining two empty titles would give " - " instead of
    // an empty text.
    return name ? name->joined() : QString();
}

QString getKpGKto(Store& store, int kpId)
{
    return profileName(store, kpId).value_or(ProfileName()).group;
}

bool getKpStatus(Store& store, int kpId)
{
    // Looks for a profile that is not payable and negates the answer, which is why an unknown key
    // comes out as payable.
    return !store.any(ktoprofil, ktoprofil.lfdnr == kpId && !ktoprofil.auszahlbar);
}

std::optional<ProfileName> profileName(Store& store, int kpId)
{
    const std::vector<Row> found = store.rows(vktoprofil, {}, ktoprofil.lfdnr == kpId);
    if (found.empty())
        return std::nullopt;
    return ProfileName{found[0][vktoprofil.titel_a].trimmed(),
                       found[0][vktoprofil.titel_b].trimmed()};
}

} // namespace fondara

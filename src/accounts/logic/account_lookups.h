#pragma once

#include "store/store.h"

namespace fondara {

/// The profile that places the type under the group account; 0 when there is none.
int getKpId(Store& store, int fmagId, int fmaId);

/// The group account of a profile; 0 for an unknown profile.
int getFmagId(Store& store, int kpId);

/// "group account - type"; empty for an unknown profile.
QString getKpTitel(Store& store, int kpId);

/// The title of the profile's group account; empty for an unknown profile.
QString getKpGKto(Store& store, int kpId);

/// Whether the profile is payable. An unknown one counts as payable.
bool getKpStatus(Store& store, int kpId);

/// The two titles that name a profile, trimmed.
struct ProfileName
{
    QString group;
    QString type;

    QString joined(const QString& separator = " - ") const { return group + separator + type; }
};
std::optional<ProfileName> profileName(Store& store, int kpId);

} // namespace fondara

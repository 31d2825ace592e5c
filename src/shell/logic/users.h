#pragma once

// Logging users in and off.

#include "shell/logic/app.h"

namespace fondara {

/// Whether `typed` opens the user's account; never for a blocked user or one without a password.
/// A plain password from older data is replaced by its hash on the way.
bool checkPassword(Store& data, int userId, const QString& typed);

/// Stores the hash of a new password, which is valid for 180 days.
Outcome changePassword(Store& data, int userId, const QString& newPassword);

/// Makes the user the current one, with the settings and defaults of the last log-off, and logs
/// the workstation on. `renewPassword` is called when the password has expired.
bool initSysUser(App& app, int userId, const std::function<void()>& renewPassword = {});

/// Saves the user's defaults and logs the workstation off. False when the user's row is gone.
bool destroySysUser(App& app);

/// Reads `sysuserv` anew, selects it and stands it on the current user, whose level is taken over.
bool posSysUser(App& app);

/// Gives the system user back its flag and its level.
void chkDefaUser(App& app);

/// The value that follows `word`, such as "Jahr:", in a user's saved defaults.
QString getDefault(const QString& defaults, const QString& word);

/// The text kept for the start of the current user's level; empty for none.
QString getStartupAction(App& app);

/// Whether the level holds the right.
bool getREStatus(Store& data, int levelId, Right right);

/// Reads the conversion factor of the user's currency.
void getUFaktor(App& app);
/// By how much prices have risen since the beginning of `startYear`.
Decimal getKFaktor(Store& data, int startYear);

/// Reminds the user of routing slips that have arrived and are not acknowledged.
void verteilerCheck(App& app);

/// Replaces the copy of the user table.
void copyUserTable(Store& data);

} // namespace fondara

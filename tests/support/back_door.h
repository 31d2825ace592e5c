#pragma once

#include "store/store.h"

namespace fondara {

/// Runs plain SQL on a connection of its own, as an administrator or another program might: to
/// damage a store, or to look into it. Gives the first column of the result; throws on failure.
QStringList runSql(const Location& location, const QString& statement);

/// The kind of the StoreError that `work` throws; none when it succeeds.
std::optional<StoreError::Kind> errorOf(const std::function<void()>& work);

} // namespace fondara

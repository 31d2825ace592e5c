#pragma once

#include "store/store.h"

namespace fondara {

/// Runs plain SQL on a connection of its own, as an administrator or another program might: to
/// damage a store, or to look into it. Gives the first column of the result; throws on failure.
QStringList runSql(const Location& location, const QString& statement);

/// The kind of the StoreError that `work` throws; none when it succeeds.
std::optional<StoreError::Kind> errorOf(const std::function<void()>& work);

/// Runs `command` again and again, failing its first statement, then its second and so on, as a
/// broken line would, until it runs through. After each failure `state()` must be as before.
void failEachStatementInTurn(const std::function<void()>& command,
                             const std::function<std::vector<Row>()>& state);

} // namespace fondara

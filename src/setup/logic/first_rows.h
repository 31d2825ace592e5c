#pragma once

#include "store/store.h"

namespace fondara::setup {

/// Fills a new data store with the rows that a clerk needs to start work. The system user has no
/// password before setSystemPassword().
void addFirstRows(Store& data);

/// Adds to a data store in use what time has made necessary: the budget years ahead.
void addMissingRows(Store& data);

void setSystemPassword(Store& data, const QString& newPassword);
QString systemUserName(Store& data);

} // namespace fondara::setup

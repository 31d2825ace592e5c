#pragma once

#include "store/store.h"

namespace fondara::setup {

/// Writes into `folder` each shipped layout whose file is not there in any letter case, through
/// `write(path, writeIt)`, so that a layout that a user has changed stays as it is. Gives the
/// number written; a file that cannot be written throws std::runtime_error.
int writeShippedLayouts(
    const QString& folder,
    const std::function<void(const QString&, const std::function<void()>&)>& write);
int writeShippedLayouts(const QString& folder);

/// Adds to the report catalog the row of each shipped layout that it lacks. A layout becomes the
/// standard of its report id only where the id has none yet. Gives the number of rows added.
int addShippedReports(Store& data);

} // namespace fondara::setup

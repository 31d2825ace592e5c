#pragma once

namespace fondara {

class Store;

/// Fills a new data store with the system user, who has no password yet, the levels and rights,
/// the system parameters, the themes and the lookup libraries.
void addShellRows(Store& store);

/// The part of it that fills the lookup libraries.
void addLibraryRows(Store& store);

} // namespace fondara

#pragma once

namespace fondara {

class Store;

/// Fills a new data store with the archive's locations and its main folder.
void addArchiveRows(Store& store);

} // namespace fondara

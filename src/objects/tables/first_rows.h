#pragma once

namespace fondara {

class Store;

/// Adds the caption of every structure level that has none.
void addObjectsRows(Store& store);

} // namespace fondara

#pragma once

namespace fondara {

class Store;

/// Adds the caption of every structure level that has none, and the DIN 276 catalogue.
void addObjectsRows(Store& store);

} // namespace fondara

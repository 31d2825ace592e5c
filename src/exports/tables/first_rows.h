#pragma once

namespace fondara {

class Store;

/// The workbooks of a fresh installation, one standard per evaluation type.
void addExportsRows(Store& store);

} // namespace fondara

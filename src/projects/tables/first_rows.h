#pragma once

namespace fondara {

class Store;

/// The standard filter set of the project list, which admits every project.
void addProjectsRows(Store& store);

} // namespace fondara

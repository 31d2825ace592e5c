#pragma once

#include "store/store.h"

namespace fondara::setup {

class Scaffold;

/// The layouts of the inventory (report 30) and of the address form (report 31): their files in
/// the report folder, unless they are there, and their rows in the report catalog, unless the
/// catalog names their files.
void addObjectReports(Store& data, Scaffold& scaffold, const QString& reportFolder);

} // namespace fondara::setup

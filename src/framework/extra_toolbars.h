#pragma once

#include <functional>

namespace fondara {

class BaseForm;
class Desk;

/// Adds the actions `cb_adressen`, `cb_archiv`, `cb_dmm` and `cb_ausw`, which open the modules
/// that work across all data, and their toolbar.
void showZusatzToolbar(Desk& desk);

/// Adds the toolbar that is shown while a form with `lFilter` is active. Its list `cbFilter` shows
/// and moves the current row of the cursor on `sysfilterv`, and then calls the form's
/// refreshFilter. A right click calls setFilter first.
void showFilterToolbar(Desk& desk);

/// Lets the active form edit its filter sets, as the right click on `cbFilter` does.
void editFilterSets(Desk& desk);

/// The own toolbar of the inventory form, whose button shows or hides the cost groups.
void addBestandToolbar(BaseForm& form, std::function<void()> runDin276);

} // namespace fondara

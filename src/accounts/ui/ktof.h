#pragma once

#include "framework/edit_form.h"

namespace fondara {

/// One manager of a profile: the current row of `vktof`, or a new one of `nKpId` for `pnAktJahr`.
class KtofForm : public EditForm
{
public:
    KtofForm(Desk& desk, const Arguments& arguments);

private:
    Assignments newValues() override;
};

} // namespace fondara

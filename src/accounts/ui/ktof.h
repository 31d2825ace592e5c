#pragma once

#include "accounts/ui/account_form.h"

namespace fondara {

/// One manager of a profile: the current row of `vktof`, or a new one of `nKpId` for `pnAktJahr`.
class KtofForm : public AccountForm
{
public:
    KtofForm(Desk& desk, const Arguments& arguments);

private:
    Assignments newValues() override;
};

} // namespace fondara

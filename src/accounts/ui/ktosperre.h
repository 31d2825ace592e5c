#pragma once

#include "accounts/ui/account_form.h"

namespace fondara {

/// One lock of the profile `nKpId` in the year `pnAktJahr`: the current row of `ktosperrenv`, or a
/// new one. It changes no stored total.
class KtosperreForm : public AccountForm
{
public:
    KtosperreForm(Desk& desk, const Arguments& arguments);

private:
    Assignments newValues() override;

    int m_kpId;
};

} // namespace fondara

#pragma once

#include "accounts/ui/account_form.h"

namespace fondara {

/// The current budget year of `vhhj`, with its totals. Years are neither made nor deleted here.
class HhjForm : public AccountForm
{
public:
    HhjForm(Desk& desk, const Arguments& arguments);

    bool first() override { return refuseMove(); }
    bool prev() override { return refuseMove(); }
    bool next() override { return refuseMove(); }
    bool last() override { return refuseMove(); }
    bool newRecord() override;
    void copy() override;
    bool save() override;
    bool deleteRecord(bool mitMeldung = true) override;

private:
    bool init() override;
    void activate() override;
    bool comeBack() override { return m_years.locateKey(app().pnAktJahr); }
    bool refuseMove();

    Cursor& m_years;
    bool plHHJAbgeschl = false; ///< as the year is stored
};

} // namespace fondara

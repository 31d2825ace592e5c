#pragma once

#include "accounts/logic/account_lookups.h"
#include "accounts/ui/account_booking_form.h"

namespace fondara {

/// A budget in the year `pnAktJahr`: with status 1 that of the current profile of `hhjfma`, out of
/// its group account's; with status 2 that of the group account `nFmagId` itself.
class BuchungBgForm : public AccountBookingForm
{
public:
    static constexpr Right irightid = Right::BudgetBooking;
    static constexpr int ofProfile = 1;
    static constexpr int ofGroup = 2;

    BuchungBgForm(Desk& desk, const Arguments& arguments);

private:
    template<class Log>
    void layOut(const Log& log);

    bool init() override;
    Assignments newValues() override;
    Outcome storeBooking(const Row& entered) override;
    Outcome eraseRow(Cursor& cursor, int key) override;
    bool deleteBooking(bool mitMeldung) override;
    Money available() override;
    bool isOfGroup() const { return nStatus == ofGroup; }
    bool findAccount();

    int m_jahr = 0;
    int m_fmagId = 0;
    int m_kpId = 0;
    ProfileName m_account;
};

} // namespace fondara

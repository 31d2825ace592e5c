#pragma once

#include "accounts/ui/account_booking_form.h"

namespace fondara {

/// A transfer from the profile and year of the current row of `ve2fma` to another payable profile
/// or year.
class BuchungFmaForm : public AccountBookingForm
{
public:
    static constexpr Right irightid = Right::AccountBookingForms;

    BuchungFmaForm(Desk& desk, const Arguments& arguments);

    bool newRecord() override;
    /// The right of the menu entry, whichever window opened the form.
    bool newRights() override { return app().getUserRight(Right::TransferBooking); }

private:
    bool init() override;
    Assignments newValues() override { return m_newValues; }
    Outcome storeBooking(const Row& entered) override;
    Money available() override;
    bool findSource();

    int m_kpId = 0;
    int m_jahr = 0;
    Assignments m_newValues;
};

} // namespace fondara

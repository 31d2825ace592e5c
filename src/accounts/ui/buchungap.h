#pragma once

#include "accounts/ui/account_booking_form.h"

namespace fondara {

/// Money that comes back from an old project, into any payable profile and year.
class BuchungApForm : public AccountBookingForm
{
public:
    static constexpr Right irightid = Right::AccountBookingForms;

    BuchungApForm(Desk& desk, const Arguments& arguments);

    bool save() override;
    /// The right of the menu entry, whichever window opened the form.
    bool newRights() override { return app().getUserRight(Right::OldProjectBooking); }

private:
    bool init() override;
    Assignments newValues() override;
    Outcome storeBooking(const Row& entered) override;
};

} // namespace fondara

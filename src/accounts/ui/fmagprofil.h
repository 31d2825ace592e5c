#pragma once

#include "accounts/ui/account_form.h"
#include "framework/layout.h"

namespace fondara {

/// One group account in one year, the current row of `ve1fmag`: its totals, and either its
/// profiles or its budget bookings.
class FmagprofilForm : public AccountForm
{
public:
    FmagprofilForm(Desk& desk, const Arguments& arguments);

    bool first() override { return afterMove(EditForm::first()); }
    bool prev() override { return afterMove(EditForm::prev()); }
    bool next() override { return afterMove(EditForm::next()); }
    bool last() override { return afterMove(EditForm::last()); }
    void edit() override;
    bool newRecord() override;
    bool deleteRecord(bool mitMeldung = true) override;

private:
    /// Also the status with which the booking form opens for each.
    enum class List { Profiles = 1, Bookings = 2 };

    bool init() override;
    bool comeBack() override;
    void unload() override;

    Item head();
    Item profileList();
    Item bookingList();
    bool afterMove(bool hasMoved);
    void showGroupYear();
    void zeigNeuKp();
    void summen();
    void book();

    Cursor& m_groupYears;
    Cursor& m_profiles;
    Cursor& m_bookings;
    List m_list = List::Profiles;
    int m_shownKey = 0;
    int m_profileCount = 0;
};

} // namespace fondara

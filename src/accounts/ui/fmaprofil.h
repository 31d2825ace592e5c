#pragma once

#include "accounts/ui/account_form.h"
#include "framework/layout.h"

namespace fondara {

/// One profile in the year `pnAktJahr`: its totals, and its bookings, managers or locks. The third
/// argument names the profile. The toolbar moves through the profiles of its group account.
class FmaprofilForm : public AccountForm
{
public:
    FmaprofilForm(Desk& desk, const Arguments& arguments);

    void edit() override;
    bool newRecord() override;
    bool deleteRecord(bool mitMeldung = true) override;
    void print() override;

private:
    enum class List { Bookings = 1, Managers, Locks };

    bool init() override;
    bool comeBack() override;
    void unload() override;

    Item head();
    Item lists();
    void zeigeGrids();
    Cursor& chosenList();
    void showList();
    void showBooking();

    Cursor& m_profiles;
    Cursor& m_bookings;
    Cursor& m_managers;
    Cursor& m_locks;
    int m_kpId;
    List m_list = List::Bookings;
    Subscription m_toolbarMoves;
};

} // namespace fondara

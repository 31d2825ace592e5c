// What the toolbar, a double click and the button do in the account management. The forms that it
// opens find their record in the current row of the list.

#include "accounts/logic/account_sums.h"
#include "accounts/logic/alpha_list.h"
#include "accounts/ui/booking_cancellation.h"
#include "accounts/ui/ktoverw.h"
#include "financing/tables/financing_views.h"
#include "framework/grid/grid.h"

namespace fondara {

using namespace db;

namespace {

constexpr bool existing = false;

// The statuses by which those forms know what they are opened for.
constexpr int groupYear = 1;
constexpr int fromYearList = 3;
constexpr int fromOverview = 4;
constexpr int profileBudget = 1;
constexpr int oldProject = 1;
constexpr int shownTransfer = 2;
constexpr int fromAccountSide = 10;

} // namespace

void KtoVerw::edit()
{
    if (!gridOf(list()).rows().hasRow())
        return;
    rowChanged();
    const int profile = m_profileYears[hhj_fma.kp_id];
    switch (list()) {
    case List::Years:
        desk().doForm("hhj", {existing});
        break;
    case List::GroupYears:
    case List::Groups:
        desk().doForm("fmagprofil", {existing, groupYear});
        break;
    case List::ProfileYears:
        desk().doForm("fmaprofil", {existing, fromYearList, profile});
        break;
    case List::Profiles:
        desk().doForm("fmaprofil", {existing, fromOverview, profile});
        break;
    case List::Bookings:
        editBooking();
        break;
    }
}

void KtoVerw::editBooking()
{
    switch (m_bookings[bpktoprofil.art_id]) {
    case Buchungsart::Budget:
        desk().doForm("buchungbg", {existing, profileBudget});
        break;
    case Buchungsart::Altprojekt:
        desk().doForm("buchungap", {existing, oldProject});
        break;
    case Buchungsart::Umbuchung:
        desk().doForm("buchungfma", {existing, shownTransfer});
        break;
    default:
        desk().doForm("buchung", {existing, fromAccountSide});
        break;
    }
}

void KtoVerw::editManager()
{
    const int manager = m_managers.key();
    if (m_profileYears.hasRow())
        app().pnAktJahr = m_profileYears[hhj_fma.hhj_id];
    desk().doForm("ktof", {existing});
    if (m_managers.positionOfKey(manager) >= 0)
        m_managers.locateKey(manager);
    setTabelle(m_managers);
}

bool KtoVerw::deleteRecord(bool mitMeldung)
{
    return list() == List::Bookings ? cancelOrDeleteBooking(app(), m_bookings)
                                    : AccountWindow::deleteRecord(mitMeldung);
}

void KtoVerw::print()
{
    const Row& account = m_profileYears.row();
    // The budget alone, as the account viewer and the account's year print it under the same
    // heading; the transfers and old projects are in the account's balance.
    printAccount(ve2fma, account, account[hhj_fma.budget]);
}

void KtoVerw::exportData()
{
    if (list() != List::ProfileYears || m_profileYears.isEmpty())
        return;
    const Row& account = m_profileYears.rowAt(0);
    excelKpBaliste(app(), account[hhj_fma.kp_id],
                   "Alphaliste_" + account[ve2fma.fmag].trimmed() + '_'
                       + account[ve2fma.fma].trimmed());
}

/// One level, for all accounts and years, from what is stored on the level below it.
void KtoVerw::recompute()
{
    Store& store = app().data();
    app().progress(level() == AccountLevel::Root ? "Jahressummenbildung" : "Summenbildung");
    const bool done = write([&] {
        if (level() == AccountLevel::Root)
            sumHhj(store, Years::all());
        else if (level() == AccountLevel::Group)
            sumFmagHhj(store, Years::all());
        else
            sumFmaHhj(store, Years::all());
        return Outcome();
    });
    app().dialogs().progress({});
    if (!done)
        return;
    app().msgBox("Die Summenbildung ist beendet.");
    showList();
    focusList();
}

} // namespace fondara

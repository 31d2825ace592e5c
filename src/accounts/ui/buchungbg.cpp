/*
 * Books budgets for one year, either for a profile or for a group account, with one form over two
 * logs. The status decides which log is opened, which fields the controls are bound to and which
 * logic functions store the row. `init` first finds account and year, on which the rows read, the
 * new values and the available amount then depend.
 */
#include "accounts/ui/buchungbg.h"

#include "accounts/logic/account_bookings.h"
#include "accounts/tables/clerk_views.h"
#include "accounts/ui/account_cursors.h"
#include "financing/tables/financing_views.h"

namespace fondara {

using namespace db;

namespace {

// The choice must agree with `isOfGroup`, because `layOut` binds the controls to the fields of the
// matching log. A status other than `ofGroup` means a profile.
const View& logFor(int status)
{
    if (status == BuchungBgForm::ofGroup)
        return bpbgfmagv;
    return bpktoprofilv;
}

} // namespace

BuchungBgForm::BuchungBgForm(Desk& desk, const Arguments& arguments)
    : AccountBookingForm(desk, arguments, "efrmbubudget", "Budgetbuchung Haushaltsjahr",
                         logFor(arguments.get(1, ofProfile)))
{
    designedSize = {560, 350};
    focusSetzenAuf = isOfGroup() ? "cTitel" : "txtBetrag";
    isOfGroup() ? layOut(bpbgfmag) : layOut(bpktoprofil);
}

// A template, because the two logs are different types that share the names of the fields used
// here.
template<class Log>
void BuchungBgForm::layOut(const Log& log)
{
    m_needed = {{&log.betrag, "txtBetrag"}, {&log.datum, "Datebox1"}, {&log.sb_id, "cbSB"}};
    // Only a positive profile budget is held against the group account's undistributed budget. An
    // entry of 800 goes through `cutToAvailable`, while -200, 0 and whatever is entered for a
    // group account stay as typed.
    const auto mend = [this](Money entered) -> MendedAmount {
        // A negative budget gives money back, and so needs none.
        if (isOfGroup() || !entered.isPositive())
            return {entered};
        return cutToAvailable({entered}, available());
    };
    Fields{
        {"GK", textBox("tbfmag", &m_account.group).readOnly()},
        {"UK",
         textBox("tbfma", &m_account.type).readOnly().visibleIf([this] { return !isOfGroup(); })},
        {"Haushaltsjahr", numBox("tbhhj", &m_jahr, masks::year).readOnly()},
        {"Bezeichnung", textBox("cTitel", log.titel).editableIf(whileNew())},
        {"Datum", dateBox("Datebox1", log.datum).editableIf(whileNew())},
        {"Betrag",
         withAvailable(amountBox(log.betrag, mend), log.betrag, "whgbox2", masks::wholeAmount)},
        {"Sachbearbeiter", comboBox("cbSB", log.sb_id, Choices(fitsbv)).editableIf(whileNew())},
        {"Buchungsvermerk", noteBox(log.info)},
    }
        .attachTo(this);
}

/// A booking that is shown names its own account.
bool BuchungBgForm::findAccount()
{
    // A new booking takes its year from the app's selection, and its account from there or from
    // the current row of `hhjfma`. False means that no group account was found, and the form then
    // does not open.
    Store& store = app().data();
    if (isOfGroup()) {
        m_jahr = lNeu ? app().pnAktJahr : m_shown[bpbgfmag.hhj_id];
        m_fmagId = lNeu ? app().nFmagId : m_shown[bpbgfmag.fmag_id];
        const std::optional<Row> group = store.find(fmag, m_fmagId);
        m_account.group = group ? (*group)[fmag.titel] : QString();
        return group.has_value();
    }
    m_jahr = lNeu ? app().pnAktJahr : m_shown[bpktoprofil.hhj_id];
    m_kpId = lNeu ? app().workspace().open(hhjfma)[hhj_fma.kp_id] : m_shown[bpktoprofil.kp_id];
    // The group account is looked up from the profile, so `m_kpId` must be set before. `available`
    // needs it for a profile's budget too.
    m_fmagId = getFmagId(store, m_kpId);
    m_account = profileName(store, m_kpId).value_or(ProfileName());
    return m_fmagId > 0;
}

bool BuchungBgForm::init()
{
    if (!findAccount()) {
        app().msgBox("Bitte vorher ein Finanzierungskonto auswählen!");
        return false;
    }
    // Padding to five places puts a blank before a year of four digits: 2024 becomes " 2024".
    setWindowTitle(windowTitle() + QString::number(m_jahr).rightJustified(5));
    app().nFmagId = m_fmagId;
    if (isOfGroup()) {
        readBookings(bpbgfmag.hhj_id == m_jahr);
    } else {
        app().nKpId = m_kpId;
        // This log also holds other kinds of booking, such as transfers, so the year alone would
        // not be enough.
        readBookings(bpktoprofil.hhj_id == m_jahr && bpktoprofil.art_id == Buchungsart::Budget);
    }
    return true;
}

Assignments BuchungBgForm::newValues()
{
    Store& store = app().data();
    Assignments values =
        isOfGroup() ? newGroupBudget(m_jahr, m_fmagId) : newProfileBudget(store, m_jahr, m_kpId);
    // The user's own clerk is proposed only when the list offers it.
    if (!store.any(sachbear, sachbear.lfdnr == app().nSbId && sachbear.fit))
        values.push_back({isOfGroup() ? bpbgfmag.sb_id : bpktoprofil.sb_id, 0});
    return values;
}

Outcome BuchungBgForm::storeBooking(const Row& entered)
{
    // Both functions take the same arguments, so the status only has to pick one of them.
    return (isOfGroup() ? saveGroupBudget : saveProfileBudget)(app().data(), entered);
}

Outcome BuchungBgForm::eraseRow(Cursor& cursor, int key)
{
    // The group's budget is taken back first, while `key` still names a stored row; the base class
    // then erases that row.
    if (isOfGroup())
        deleteGroupBudget(app().data(), key);
    return EditForm::eraseRow(cursor, key);
}

/// A budget is deleted without being cancelled first.
bool BuchungBgForm::deleteBooking(bool mitMeldung)
{
    if (!EditForm::deleteRecord(mitMeldung))
        return false;
    // Done only after a successful deletion, as a refused one leaves the totals unchanged. It uses
    // the form's own year, not the app's, which may have moved on.
    rereadYearTotals(app(), m_jahr);
    return true;
}

// Reckoned from the group account under either status. For a group's own budget the figure is
// shown but sets no limit.
Money BuchungBgForm::available()
{
    return undistributedBudget(app().data(), m_jahr, m_fmagId);
}

} // namespace fondara

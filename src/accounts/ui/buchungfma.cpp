/*
 * Transfers money from one profile and year to another profile or year. `init` fixes the source,
 * which stays the same while the form is open, and reads the transfers. `newRecord` has the logic
 * work out the starting values and leaves them in `m_newValues`, from where `newValues` hands them
 * on. The amount entered is limited by what the source can give, and `storeBooking` passes the
 * finished row to `saveTransfer`.
 */
#include "accounts/ui/buchungfma.h"

#include "accounts/logic/account_bookings.h"
#include "accounts/logic/account_lookups.h"
#include "accounts/logic/account_tree.h"
#include "financing/tables/financing_views.h"
#include "shell/tables/clerks.h"

namespace fondara {

using namespace db;

namespace {

/// The account management is in front, and no profile is chosen in its tree.
bool standsAboveProfiles(const BaseForm* caller)
{
    if (!caller || caller->objectName().compare("frmKtoVerw", Qt::CaseInsensitive) != 0)
        return false;
    // A missing control or one of another class gives null, which counts as not standing above the
    // profiles.
    const auto* accounts = dynamic_cast<MyTree*>(caller->findChild<QWidget*>("oletree"));
    return accounts && accounts->nEbene() < static_cast<int>(AccountLevel::Profile);
}

} // namespace

BuchungFmaForm::BuchungFmaForm(Desk& desk, const Arguments& arguments)
    : AccountBookingForm(desk, arguments, "efrmbufma", "Kontentransfer:", bpktoprofilv)
{
    const Bpktoprofil& log = bpktoprofil;
    designedSize = {620, 300};
    focusSetzenAuf = "txtBetrag";
    // The target is asked for before the amount: if both year and amount are lacking, the clerk is
    // sent to "cbthhj".
    m_needed = {{&log.thhj_id, "cbthhj"},
                {&log.gkto_id, "cbGKTO"},
                {&log.betrag, "txtBetrag"},
                {&log.datum, "Datebox1"},
                {&log.sb_id, "cbSB"}};

    const auto mend = [this](Money entered) {
        // The sign is dealt with before the limit. Otherwise -800 would pass below an available
        // 500 and only then turn into 800.
        return cutToAvailable(madePositive(entered), available());
    };
    Fields{
        {"Buchungsbetrag",
         withAvailable(amountBox(log.betrag, mend), log.betrag, "wbKtoSaldo", masks::amount)},
        {"Datum", dateBox("Datebox1", log.datum).editableIf(whileNew())},
        {"Gegenkonto", comboBox("cbGKTO", log.gkto_id, accountChoices()).editableIf(whileNew())},
        {"Ziel-Haushaltsjahr",
         comboBox("cbthhj", log.thhj_id, yearChoices()).editableIf(whileNew())},
        {"Sachbearbeiter", comboBox("cbSB", log.sb_id, Choices(sachbearv)).readOnly()},
        {"Buchungsvermerk", noteBox(log.info)},
        {Item(), checkBox("cbStorno", "Buchung storniert", log.storniert).readOnly()},
    }
        .attachTo(this);
}

/// A booking that is shown names its own source.
bool BuchungFmaForm::findSource()
{
    if (standsAboveProfiles(desk().activeForm()))
        return false;
    // Account and year of a new transfer come from the same row of `ve2fma`, so they belong
    // together.
    if (lNeu) {
        const Cursor& profileYears = app().workspace().open(ve2fma);
        m_kpId = profileYears[hhj_fma.kp_id];
        m_jahr = profileYears[hhj_fma.hhj_id];
    } else {
        m_kpId = m_shown[bpktoprofil.kp_id];
        m_jahr = m_shown[bpktoprofil.hhj_id];
    }
    return m_kpId > 0;
}

bool BuchungFmaForm::init()
{
    if (!findSource()) {
        app().msgBox("Bitte vorher ein Finanzierungskonto auswählen!");
        return false;
    }
    // The selection is set only once a source is found, so a refused opening leaves the app's
    // account and year as they were.
    app().nKpId = m_kpId;
    app().pnAktJahr = m_jahr;
    app().report(checkTransferPossible(app().data(), m_jahr, m_kpId)); // it opens all the same

    const ProfileName source = profileName(app().data(), m_kpId).value_or(ProfileName());
    // All four parts go into one `arg` call, which fills the places in a single pass. A "%1"
    // within an account's name is thus not replaced in turn.
    setWindowTitle(QString("%1 %2 - %3 %4")
                       .arg(windowTitle(), source.joined("-"), app().getCaption("HHJ"),
                            QString::number(m_jahr)));
    readBookings(bpktoprofil.art_id == Buchungsart::Umbuchung);
    // Transfers of all years are read, and the filter then shows those of the source year.
    // Filtering can shift the current row, so the booking to be shown is located again afterwards.
    m_log.setFilter(bpktoprofil.hhj_id == m_jahr);
    m_log.locateKey(m_shown.key());
    return true;
}

bool BuchungFmaForm::newRecord()
{
    // Right and readiness are checked before the values are worked out, so a clerk without the
    // right gets no message about the account.
    if (!newRights() || !mayStartRow())
        return false;
    const Result<Assignments> values = newTransfer(app().data(), m_jahr, m_kpId);
    if (!app().report(values))
        return false;
    // Must be set before the base class starts the row, as `newValues` only returns what is stored
    // here. If `newTransfer` fails, its message is shown and no row is begun.
    m_newValues = *values;
    return AccountBookingForm::newRecord();
}

Outcome BuchungFmaForm::storeBooking(const Row& entered)
{
    return saveTransfer(app().data(), app().nUserLevel, entered);
}

// Measured on the source, whatever target is chosen, and worked out afresh at each call.
Money BuchungFmaForm::available()
{
    return transferableAmount(app().data(), m_jahr, m_kpId);
}

} // namespace fondara

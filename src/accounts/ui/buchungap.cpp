/*
 * Books money from old projects into a profile and year, on the cursor of `bpktoprofilv` narrowed
 * to that kind of booking. `init` settles the account and reads the rows, `newValues` proposes
 * year and account for a new one, and `save` checks the entries before the base class stores them
 * through `storeBooking`.
 */
#include "accounts/ui/buchungap.h"

#include "accounts/logic/account_bookings.h"
#include "financing/tables/financing_views.h"
#include "shell/tables/clerks.h"

namespace fondara {

using namespace db;

BuchungApForm::BuchungApForm(Desk& desk, const Arguments& arguments)
    : AccountBookingForm(desk, arguments, "efrmbuap", "Einbuchen aus Altprojekten", bpktoprofilv)
{
    const Bpktoprofil& log = bpktoprofil;
    designedSize = {560, 280};
    focusSetzenAuf = "cbGKTO";
    // The order decides which gap is reported first: with both account and amount lacking, it is
    // "cbGKTO".
    m_needed = {{&log.hhj_id, "cbHHJ"}, {&log.gkto_id, "cbGKTO"}, {&log.betrag, "txtBetrag"}};

    Fields{
        {"Haushaltsjahr",
         comboBox("cbHHJ", log.hhj_id, yearChoices()).editableIf(whileNew()).onChange([this] {
             app().pnAktJahr = m_log[bpktoprofil.hhj_id];
         })},
        {"Zielkonto",
         comboBox("cbGKTO", log.gkto_id, accountChoices()).editableIf(whileNew()).onChange([this] {
             app().nKpId = m_log[bpktoprofil.gkto_id];
         })},
        {"Buchungsbetrag", amountBox(log.betrag, madePositive)},
        {"Datum", dateBox("Datebox1", log.datum).readOnly()},
        {"Sachbearbeiter", comboBox("cbSB", log.sb_id, Choices(sachbearv)).readOnly()},
        {"Buchungsvermerk", noteBox(log.info)},
        {Item(),
         checkBox("cbStorno", "Buchung storniert", log.storniert).readOnly().visibleIf([this] {
             return m_log[bpktoprofil.storniert];
         })},
    }
        .attachTo(this);
}

bool BuchungApForm::init()
{
    // A new booking starts from the profile that is current in `ve2fma`, a saved one from its own.
    app().nKpId = lNeu ? app().workspace().open(ve2fma)[hhj_fma.kp_id] : m_shown[bpktoprofil.kp_id];
    readBookings(bpktoprofil.art_id == Buchungsart::Altprojekt);
    return true;
}

Assignments BuchungApForm::newValues()
{
    // An account or a year that the lists do not offer must not be booked on unseen.
    Store& store = app().data();
    const bool isPayable =
        store.any(ktoprofil, ktoprofil.lfdnr == app().nKpId && ktoprofil.auszahlbar);
    const bool isOffered = store.any(hhj, hhj.jahr == app().pnAktJahr && !hhj.geloescht);
    // Year and account are judged separately, and a 0 stands in for the one that is not offered.
    // If the year is marked as deleted but account 512 is payable, the booking starts with year 0
    // and account 512.
    return newOldProjectBooking(isOffered ? app().pnAktJahr : 0, isPayable ? app().nKpId : 0);
}

bool BuchungApForm::save()
{
    // Takes over what is still being typed, so that the check for gaps sees the present entries.
    if (!commitInput())
        return false;
    // The save ends here whether or not the clerk agrees to discard, so an incomplete booking
    // never reaches the base class.
    if (firstGap()) {
        offerToDiscard();
        return false;
    }
    // On a saved booking the title is derived from the note, so a changed note must renew it
    // before the row is stored.
    if (isNew())
        app().pnAktJahr = m_log[bpktoprofil.hhj_id];
    else if (m_log.isChanged(bpktoprofil.info))
        m_log.set(bpktoprofil.titel, oldProjectTitle(m_log[bpktoprofil.info]));
    return AccountBookingForm::save();
}

Outcome BuchungApForm::storeBooking(const Row& entered)
{
    return saveOldProjectBooking(app().data(), app().nUserLevel, entered);
}

} // namespace fondara

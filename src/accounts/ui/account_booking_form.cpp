/*
 * Runs a form on a log of bookings, in which new ones are entered and stored ones viewed,
 * annotated, copied, cancelled or deleted. It works on a cursor of its own, `m_log`, and on
 * closing brings the caller's list up to date. A new booking is written by `storeBooking()`, while
 * changes to a stored one take the usual way of `EditForm`. `readBookings()` has to set the kind
 * of booking first, since `unload()` picks the rows to refresh by it.
 */
#include "accounts/ui/account_booking_form.h"

#include "accounts/tables/account.h"
#include "accounts/tables/budget_year.h"
#include "accounts/ui/account_cursors.h"
#include "accounts/ui/booking_cancellation.h"

namespace fondara {

namespace {

// Remembers the booking on which the shared cursor stands, so that `readBookings()` can find it
// again in the form's own cursor. For a new booking an empty row of the log is enough.
Row currentRow(App& app, const View& log, bool wanted)
{
    return wanted ? app.workspace().open(log).row() : Row(log);
}

} // namespace

AccountBookingForm::AccountBookingForm(Desk& desk, const Arguments& arguments, const QString& name,
                                       const QString& caption, const View& log)
    : AccountForm(desk, arguments, name, caption)
    , m_shown(currentRow(app(), log, !lNeu))
    , m_log(app().workspace().openUnread(log, name + '_' + log.name()))
{
    // The cursor was opened unread and holds no booking until `readBookings()` runs, and that may
    // find none.
    toleratesNoRow = true;
    setTabelle(m_log);
}

void AccountBookingForm::readBookings(const Predicate& kind)
{
    // Kept in `m_kind` as well, because `unload()` needs the same condition for the caller's list.
    m_log.setScope(m_kind = kind);
    m_log.requery();
    m_log.locateKey(m_shown.key());
}

void AccountBookingForm::activate()
{
    // Only the first activation goes past `AccountForm` straight to `FormLu` and may start a
    // booking; later ones take the usual way.
    if (!lFormStart())
        return AccountForm::activate();
    FormLu::activate();
    // When no booking can be started the form stays, empty.
    if (lNeu)
        newRecord();
}

void AccountBookingForm::unload()
{
    // Without an open list there is nothing to refresh. Otherwise the list's rows of this kind are
    // reread together with those that only the form has: with 4 and 5 in the list and 5 and 6 in
    // the form, that is 4, 5 and 6.
    if (Cursor* list = app().workspace().find(m_log.relation())) {
        std::vector<int> keys = keysIn(*list, m_kind);
        for (const int key : keysIn(m_log)) {
            if (!list->findKey(key))
                keys.push_back(key);
        }
        list->refreshRows(keys);
        if (list->positionOfKey(m_savedKey) >= 0)
            list->locateKey(m_savedKey);
    }
    // Must come last, since everything above still reads `m_log`.
    app().workspace().close(m_log.alias());
}

bool AccountBookingForm::newRecord()
{
    // The toolbar asks the same, but opening the form for a new booking does not.
    if (!newRights())
        return false;
    m_available = available();
    return EditForm::newRecord();
}

void AccountBookingForm::copy()
{
    const bool wasNew = isNew();
    EditForm::copy();
    // Goes on only if a stored booking has become a new one. A copy that was refused, or asked for
    // on a booking already new, leaves the entries alone.
    if (wasNew || !isNew())
        return;
    // The copy is today's booking of this clerk, and belongs to no group and no plan.
    const Row fresh = m_log.storedRow();
    // Not every log has all of these columns; those it lacks are skipped. Fields not named here
    // keep what `EditForm::copy()` gave them.
    for (const char* name : {"storniert", "buid", "fp_id", "ba_id", "datum", "sb_id"}) {
        if (const Field* field = m_log.relation().findField(name))
            m_log.setValueAt(m_log.position(), *field, fresh.value(*field));
    }
}

bool AccountBookingForm::save()
{
    if (!isNew())
        return EditForm::save();
    if (!commitInput())
        return false;

    // A row of its own, because its key is still needed after `discardChanges()`.
    const Row entered = m_log.row();
    if (!write([&] { return storeBooking(entered); })) {
        // The entries stay in the form. The available amount is worked out again, and the focus
        // goes to the first needed field that is empty, if there is one.
        m_available = available();
        if (const char* gap = firstGap())
            focus(gap);
        return false;
    }
    // `storeBooking()` has already written the booking, so the pending row in the cursor has to go
    // before the requery reads the stored one. Otherwise it would still count as unsaved.
    discardChanges();
    markSettled();
    m_log.requery();
    m_log.locateKey(m_savedKey = entered.key());
    rereadYearTotals(app(), app().pnAktJahr);
    app().notice("Ihre Änderungen wurden gespeichert");
    refresh();
    return true;
}

bool AccountBookingForm::deleteRecord(bool mitMeldung)
{
    // Read before deleting, as the row may be gone afterwards. An unsaved booking is left to
    // `EditForm`, a stored one goes through `deleteBooking()`.
    const int key = m_log.key();
    if (!(isNew() ? EditForm::deleteRecord(mitMeldung) : deleteBooking(mitMeldung)))
        return false;
    // Another booking in its place would be taken for the one that is gone.
    m_log.locateKey(key);
    return true;
}

bool AccountBookingForm::deleteBooking(bool)
{
    return checkData() && cancelOrDeleteBooking(app(), m_log);
}

// Gives the control of the first needed field without a value, in the order of `m_needed`, or null
// if none is missing or there is no row.
const char* AccountBookingForm::firstGap() const
{
    for (const auto& [field, control] : m_needed) {
        if (m_log.hasRow() && m_log.row().value(*field).isEmpty())
            return control;
    }
    return nullptr;
}

// Call it only while `firstGap()` finds something, as its result goes to `focus()` unchecked. True
// means that the entries are dropped and the form may close.
bool AccountBookingForm::offerToDiscard()
{
    if (!app().ask("Ihre Angaben sind nicht vollständig, Änderungen verwerfen?")) {
        focus(firstGap());
        return false;
    }
    revert(false);
    return iSetState() == EditState::None;
}

bool AccountBookingForm::queryUnload()
{
    // A booking with gaps gets its own question, which offers to discard and not to save.
    return firstGap() ? offerToDiscard() : EditForm::queryUnload();
}

// `amount` is captured by reference, so it must be a column that outlives the form, such as one of
// a shared table object.
InputBox& AccountBookingForm::amountBox(const Column<Money>& amount,
                                        std::function<MendedAmount(Money)> mend)
{
    return whgBox("txtBetrag", amount, masks::amount)
        .editableIf(whileNew())
        .onChange([this, &amount, mend] {
            // Renewed before `mend` runs, so that a `mend` that reads it sees the current figure.
            // The mended amount is set before the messages appear.
            m_available = available();
            const MendedAmount mended = mend(m_log[amount]);
            m_log.set(amount, mended.amount);
            for (const QString& message : mended.messages)
                app().msgBox(message, box::exclamation);
        });
}

Item AccountBookingForm::withAvailable(InputBox& box, const Column<Money>& amount,
                                       const QString& name, Mask mask)
{
    box.onDoubleClick([this, &amount] {
        m_available = available();
        // Offers the whole available amount, but never a negative one: 120 is taken as 120, while
        // -30 becomes 0.
        m_log.set(amount, std::max(m_available, Money()));
    });
    return HBox{box, stretch, label("Verfügbar:").visibleIf(whileNew()),
                whgBox(name, &m_available, mask).readOnly().visibleIf(whileNew())};
}

MemoBox& AccountBookingForm::noteBox(const Column<QString>& note)
{
    // Unlike the amount, the note can also be changed on a stored booking, given the right to
    // save.
    return memoBox("edtInfo", note).editableIf([this] { return app().getUserRight(Right::Save); });
}

Rule AccountBookingForm::whileNew()
{
    // Asks `isNew()` each time the rule is evaluated, so controls lock once the booking is stored.
    return [this] { return isNew(); };
}

// `vhhj` also holds the years marked `geloescht`, so they are filtered out here.
Choices AccountBookingForm::yearChoices()
{
    // Not the shared cursor, which would move the caller's list of years.
    return Choices(db::vhhj, "vhhj_auswahl").where(!db::hhj.geloescht);
}

Choices AccountBookingForm::accountChoices()
{
    return Choices(db::fmagktos).showing(db::fmagktos.exp_2);
}

} // namespace fondara

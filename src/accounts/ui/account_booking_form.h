#pragma once

#include "accounts/logic/account_limits.h"
#include "accounts/ui/account_form.h"
#include "framework/forms.h"

namespace fondara {

/// What the forms for transfers, old projects and budgets share. Of a saved booking only the note
/// can be changed.
///
/// Each works on a cursor of its own that holds one kind of booking, so that the toolbar never
/// brings it to a row of another kind. The caller's list follows when the form closes.
class AccountBookingForm : public AccountForm
{
public:
    bool newRecord() override;
    void copy() override;
    bool save() override;
    bool deleteRecord(bool mitMeldung = true) override;

protected:
    /// `log` is the shared view, whose current row is shown unless a new booking is asked for.
    AccountBookingForm(Desk& desk, const Arguments& arguments, const QString& name,
                       const QString& caption, const View& log);

    /// Completes the new row, in the transaction of the save.
    virtual Outcome storeBooking(const Row& entered) = 0;
    /// The delete command on a saved booking.
    virtual bool deleteBooking(bool mitMeldung);
    /// What "Verfügbar:" shows.
    virtual Money available() { return {}; }

    void activate() override;
    bool queryUnload() override;
    void unload() override;

    /// Reads the rows of `kind` with the present ids, and goes to the booking to be shown.
    void readBookings(const Predicate& kind);
    /// Offers to discard an incomplete booking; true when the clerk accepts.
    bool offerToDiscard();
    /// The control of the first entry that is lacking; null when there is none.
    const char* firstGap() const;

    /// The box that only a new booking can edit. `mend` has the last word on what is entered.
    InputBox& amountBox(const Column<Money>& amount, std::function<MendedAmount(Money)> mend);
    /// That box with the available amount beside it, which a double click enters.
    Item withAvailable(InputBox& box, const Column<Money>& amount, const QString& name, Mask mask);
    MemoBox& noteBox(const Column<QString>& note);
    Rule whileNew();
    static Choices yearChoices();
    static Choices accountChoices();

    /// The caller's current row; blank when a new booking is asked for.
    const Row m_shown;
    Cursor& m_log;
    /// The entries that a booking needs, with their controls, in the order of asking.
    std::vector<std::pair<const Field*, const char*>> m_needed;

private:
    Predicate m_kind;
    Money m_available;
    int m_savedKey = 0;
};

} // namespace fondara

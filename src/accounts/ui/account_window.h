#pragma once

#include "accounts/tables/budget_year.h"
#include "framework/form_lu.h"

namespace fondara {

/// The numbers under which the report catalog holds the lists of the accounts.
enum class AccountReport {
    Years = 1,
    GroupYears = 2,
    Sections = 3,
    Groups = 11,
    Profiles = 12,
    Bookings = 13,
};

/// What the account management and the account viewer share: read-only lists, in which nothing
/// can be created, and the reports of an account.
class AccountWindow : public FormLu
{
public:
    bool newRecord() override;
    void copy() override;
    bool deleteRecord(bool mitMeldung = true) override;

protected:
    AccountWindow(Desk& desk, const QString& name, const QString& caption);

    /// The shared cursor on `view`. It is not read before readViews.
    Cursor& use(const Relation& view);
    /// Reads them, of the account log only the present year; false, with a message, when one fails.
    bool readViews();
    /// Reads and shows only these rows. The current row stays so; false when it is not among them.
    static bool reread(Cursor& cursor, const Predicate& rows);
    /// Undoes that, for whoever uses the cursor next.
    static void restore(Cursor& cursor);

    /// A user who has never chosen a budget year works in the calendar year.
    void ensureYear();

    void setReport(AccountReport report) { irepid = static_cast<int>(report); }
    /// Prints the present report for the account in `profileYear`, a row of `view`.
    void printAccount(const db::ProfileYearView& view, const Row& profileYear, Money budget);

private:
    std::vector<Cursor*> m_used;
};

} // namespace fondara

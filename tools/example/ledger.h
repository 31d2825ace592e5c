#pragma once

#include "example/accounts.h"
#include "financing/tables/bookings.h"

namespace fondara::example {

/// The account log and the totals of the budget years. Book only whole euros on it: the totals of
/// a year are rounded by one way of recomputing them and not by the other.
class Ledger
{
public:
    Ledger(Workshop& shop, const Staff& staff, std::vector<Profile> profiles);

    const Profile& profile(const QString& group, const QString& type) const;
    const Profile& anyProfile(const QString& group);

    /// Adds a row to the account log and, unless it is cancelled, to the totals.
    Row& book(Buchungsart kind, const Profile& profile, int year, Money amount,
              const Assignments& details);

    /// Adds transfers, locks, and budgets that cover what the plans have drawn, and then the rows
    /// with the totals.
    void close();

private:
    using IdAndYear = std::pair<int, int>;

    void openYear(int year);
    void count(const Row& booking);
    void addMovements(const Profile& profile, int year);
    void addTransfer(const Profile& source, const Profile& target, int year, bool isCancelled);
    void addLock(const Profile& profile, int year, bool isValid);
    void grantBudget(const Profile& profile, int year, Row booking);
    void closeGroupYear(Row groupYear, Row& wholeYear);
    int clerk() { return m_shop.dice.pick(m_staff.financial).key(); }

    Workshop& m_shop;
    const Staff& m_staff;
    const std::vector<Profile> m_profiles;
    std::map<QString, std::vector<const Profile*>> m_byGroup;
    std::map<IdAndYear, Row> m_profileYears;
    std::map<IdAndYear, Row> m_groupYears;
    /// Drafted first, so that they head the log, and filled in last.
    std::map<IdAndYear, Row> m_budgets;
};

} // namespace fondara::example

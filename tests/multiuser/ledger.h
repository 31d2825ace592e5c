#pragma once

// A model of the money that shares no code with the rules: plain sums in maps.

#include "base/fixed.h"

#include <QStringList>

#include <map>

namespace fondara {

/// A command that a workstation was told had been stored.
struct Deed
{
    enum class Kind { Approve, Payout, Correction, Repayment, Budget, Transfer, Cancel, Delete };

    Kind kind;
    int id = 0;      ///< of the booking; for an approval, of the plan
    int subject = 0; ///< the position; for a budget or a transfer, the profile
    Money amount = {};
    int target = 0; ///< the profile that receives a repayment or a transfer

    QString toLine() const;
    static Deed fromLine(const QString& line);
};

struct Ledger
{
    struct Position
    {
        int plan;
        int profile;
        Money planned;
        bool isApproved = false;
        Money paid = {};
        Money corrected = {};
    };
    struct Account
    {
        Money budget, reserved, approved, transferred;

        Money balance() const { return budget - reserved - approved + transferred; }
    };
    struct Entry
    {
        Deed deed;
        bool isCancelled = false;
    };

    /// Applies the deeds in the order of their commits. Gives the rule that one breaks, if any.
    QString apply(const Deed& deed);

    /// How many rows the booking has in both logs together.
    int rowsOf(const Deed& deed) const;

    Money groupBudget;
    std::map<int, Position> positions;
    std::map<int, Account> accounts;
    std::map<int, Entry> entries;

private:
    QString approve(int plan);
    Money limitOf(const Deed& deed);
    void post(const Deed& deed, Money amount);
};

} // namespace fondara

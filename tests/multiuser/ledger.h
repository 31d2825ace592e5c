#pragma once

// A model of the money that shares no code with the rules: plain sums in maps, and each limit
// written down by itself.

#include "base/fixed.h"

#include <QStringList>

#include <map>
#include <set>
#include <vector>

namespace fondara {

/// A command that a workstation gave, with what it was told: stored or refused.
struct Deed
{
    enum class Kind {
        Approve,
        Payout,
        Correction,
        Repayment,
        Budget,
        Transfer,
        Cancel,
        Delete,
        OpenTransfer, ///< starting one, which may already be refused
        Statement,    ///< booking a final cost statement valid
    };
    /// The actual income that a statement gives a position, and its financed amount as the
    /// statement saw it when it was opened.
    struct Income
    {
        int position = 0;
        Money te;
        Money financed;
    };

    Kind kind;
    int id = 0;      ///< of the booking; for an approval, of the plan
    int subject = 0; ///< the position; for a budget or a transfer, the profile
    Money amount = {};
    int target = 0; ///< the profile that receives a repayment or a transfer
    bool isRefused = false;
    std::vector<Income> incomes; ///< of a statement, for each position that it changed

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
    };
    struct Entry
    {
        Deed deed;
        bool isCancelled = false;
    };

    /// Applies the deeds in the order of their commits, a refusal where it was given. Gives what
    /// is wrong with one: a stored deed that the model refuses, or a refused one that it allows.
    QString apply(const Deed& deed);

    /// How many rows the booking has in both logs together.
    int rowsOf(const Deed& deed) const;

    Money groupBudget;
    std::map<int, Position> positions;
    std::map<int, Account> accounts;
    std::map<int, Entry> entries;
    std::set<int> bookedStatements;
    /// The rows that statements wrote into both logs; they belong to no booking of a clerk.
    int statementRows = 0;

private:
    /// Why the model refuses the deed; empty when it allows it.
    QString refusal(const Deed& deed) const;
    QString refusalOnPosition(const Deed& deed) const;
    QString refusalOfTransfer(const Deed& deed) const;
    void approve(int plan);
    void post(const Deed& deed, Money amount);
    void settle(const Deed::Income& income);
};

} // namespace fondara

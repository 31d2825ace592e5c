#pragma once

#include "example/dice.h"
#include "multiuser/ledger.h"
#include "store/store.h"

namespace fondara {

/// Gives random commands through the real rules. Like a clerk, it looks first and acts a moment
/// later, and it asks for amounts of every size and sign: nothing, a cent, all that it has seen,
/// a cent more, a share of it, far more, or less than nothing.
///
/// Each command is one transaction, whose commit is its turn among all workstations. A refused
/// command commits a row of the activity protocol instead, so that its refusal has a turn too.
class RandomClerk
{
public:
    RandomClerk(Store& store, quint64 seed);

    /// One command and what came of it; nothing when it had no effect either way.
    std::optional<Deed> act();

private:
    std::optional<Deed> approve();
    std::optional<Deed> bookOnPosition();
    std::optional<Deed> bookBudget();
    std::optional<Deed> transfer();
    std::optional<Deed> cancelOrDelete();
    std::optional<Deed> settle();
    Money anyAmount(Money seen);
    /// Runs the command in a transaction of its own. When it is refused, `undo` removes what was
    /// prepared for it, and the refusal is given its turn.
    bool judged(const std::function<bool()>& command, const std::function<void()>& undo = {});

    Store& m_store;
    example::Dice m_dice;
    std::vector<Row> m_positions;
    std::vector<int> m_profiles;
    std::vector<int> m_projects; ///< those with a statement
};

} // namespace fondara

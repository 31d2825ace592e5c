#pragma once

#include "example/dice.h"
#include "multiuser/ledger.h"
#include "store/store.h"

namespace fondara {

/// Gives random commands through the real rules. Like a clerk, it looks first and acts a moment
/// later, and it often asks for about all that it has seen to be available.
class RandomClerk
{
public:
    RandomClerk(Store& store, quint64 seed);

    /// One command; what was done when it was stored, nothing when it was refused.
    std::optional<Deed> act();

private:
    std::optional<Deed> approve();
    std::optional<Deed> bookOnPosition();
    std::optional<Deed> bookBudget();
    std::optional<Deed> transfer();
    std::optional<Deed> cancelOrDelete();
    Money upToAbout(Money limit);

    Store& m_store;
    example::Dice m_dice;
    std::vector<Row> m_positions;
    std::vector<int> m_profiles;
};

} // namespace fondara

#pragma once

#include "support/engines.h"

namespace fondara {

/// A test of rules: it has a data store with the first rows of a new installation.
class DataTest : public EngineTest
{
protected:
    DataTest();

    /// Another workstation's line to the same store.
    std::unique_ptr<Store> connect() const { return Store::open(store->location(), Place::Data); }
    /// Every amount of a row, in the order of its fields.
    static std::vector<Money> amountsOf(const Row& row);

    /// `store` follows it. At first the system user works in the year 2026.
    Selection selection;
    std::unique_ptr<Store> store;
};

} // namespace fondara

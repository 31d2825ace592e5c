/*
 * Gives a test a new store with the first rows and a selection that points at them. Passwords get
 * their minimal cost before the rows are added.
 */
#include "support/data_test.h"

#include "base/clock.h"
#include "setup/logic/first_rows.h"
#include "shell/logic/password.h"

namespace fondara {

DataTest::DataTest() : store(Store::create(newLocation(), Place::Data))
{
    password::setCost(password::Cost::Minimal);
    setup::addFirstRows(*store);

    selection = {.nApId = 1, .nUserID = 1, .nUserLevel = 1, .nSbId = 1};
    // All three years are the current one by `Clock`, so a test's clock has to be set before this.
    selection.pnAktJahr = selection.nJahrMin = selection.nJahrMax = Clock::today().year();
    store->follow(selection);
}

std::vector<Money> DataTest::amountsOf(const Row& row)
{
    std::vector<Money> all;
    for (const Field* field : row.relation().fields()) {
        if (field->type() == Type::Money)
            all.push_back(row.value(*field).as<Money>());
    }
    return all;
}

} // namespace fondara

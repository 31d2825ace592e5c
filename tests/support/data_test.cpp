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
    selection.pnAktJahr = selection.nJahrMin = selection.nJahrMax = Clock::today().year();
    store->follow(selection);
}

} // namespace fondara

/*
 * Fills a data store through the row functions of the single modules, and sets the system user's
 * password. addFirstRows() has to come before setSystemPassword() and systemUserName(), as both
 * work on the row with systemUserId.
 */
#include "setup/logic/first_rows.h"

#include "accounts/tables/first_rows.h"
#include "archive/tables/first_rows.h"
#include "evaluations/tables/first_rows.h"
#include "objects/tables/first_rows.h"
#include "projects/tables/first_rows.h"
#include "shell/logic/password.h"
#include "shell/tables/first_rows.h"
#include "shell/tables/users.h"

namespace fondara::setup {

void addFirstRows(Store& data)
{
    // One transaction around all modules, so that a failure in a later one does not leave the rows
    // of the earlier ones behind.
    data.transaction([&] {
        addShellRows(data);
        addObjectsRows(data);
        addAccountsRows(data);
        addProjectsRows(data);
        addArchiveRows(data);
        addEvaluationsRows(data);
    });
}

void addMissingRows(Store& data)
{
    addMissingBudgetYears(data);
}

void setSystemPassword(Store& data, const QString& newPassword)
{
    data.update(db::sysuser, db::systemUserId, {{db::sysuser.pw, password::hash(newPassword)}});
}

QString systemUserName(Store& data)
{
    return data.find(db::sysuser, db::systemUserId).value()[db::sysuser.name];
}

} // namespace fondara::setup

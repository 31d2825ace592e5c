#pragma once

#include "accounts/tables/budget_year.h"
#include "shell/logic/app.h"

namespace fondara {

/// While it lives, the report layouts can read the account's name and budget.
class AccountOnReport
{
public:
    /// `profileYear` is a row of `view`.
    AccountOnReport(App& app, const db::ProfileYearView& view, const Row& profileYear, Money budget)
        : m_app(app)
    {
        app.pcKonto = profileYear[view.fmag].trimmed() + " - " + profileYear[view.fma].trimmed();
        app.pnBudget = budget;
    }
    AccountOnReport(const AccountOnReport&) = delete;
    ~AccountOnReport()
    {
        m_app.pcKonto.reset();
        m_app.pnBudget.reset();
    }

private:
    App& m_app;
};

} // namespace fondara

#pragma once

#include "financing/ui/plan_form/plan_entries.h"
#include "framework/form_lu.h"
#include "framework/layout.h"

namespace fondara {

class MyTree;

/// The second page of the plan form: the years and the account tree choose the entry rows that
/// the clerk sees.
class PositionsPage
{
public:
    PositionsPage(FormLu& form, OpenViews& views, PlanEntries& entries, const Cursor& plans);

    Item layout();

    /// The root becomes current, which shows the accounts that the plan draws on. A plan that has
    /// just been created has none, and so starts on the first group account.
    void fillTree(bool isNewPlan = false);
    /// Shows the rows that the years and the current node choose, from the first, with the plan's
    /// positions read again unless `rereadsPositions` is false.
    void refreshPage2(bool rereadsPositions = true);
    void focusTree();

    /// Closes the lists of years.
    void unload();

private:
    Item yearSpan();
    Item accountsPage();
    Item groupsPage();
    void showNode();

    FormLu& m_form;
    App& m_app;
    PlanEntries& m_entries;
    const Cursor& m_plans;
    Cursor& m_groupYears;
    MyTree* m_tree = nullptr;
    Money m_shownBalance;
    /// The filters last set, and the years and group that they choose by.
    Predicate m_rowsFilter;
    Predicate m_groupsFilter;
    std::tuple<int, int, int> m_filteredBy;
};

} // namespace fondara

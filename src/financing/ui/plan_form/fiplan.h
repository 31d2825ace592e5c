#pragma once

#include "financing/ui/plan_form/need_report_page.h"
#include "financing/ui/plan_form/positions_page.h"
#include "framework/edit_form.h"

namespace fondara {

class PageFrame;

/// The financing plan `nFpId` of the section `nBaId`. It is opened with whether to create the plan
/// of the section's next phase, a status as for any edit form, and whether to compute the open
/// need, which the caller has otherwise left in `nAktFinBedarf`.
class FrmFiPla01 : public EditForm
{
public:
    static constexpr Right irightid = Right::FinancingPlan;

    FrmFiPla01(Desk& desk, const Arguments& arguments);

    bool save() override;
    void revert(bool mitMeldung = true) override;
    bool newRecord() override;
    void copy() override;
    bool deleteRecord(bool mitMeldung = true) override;
    void edit() override;

    bool first() override;
    bool prev() override;
    bool next() override;
    bool last() override;

private:
    enum PageNumber { Head = 1, Positions, NeedReport };

    /// A view that another window may have open with a filter of its own.
    struct BorrowedView
    {
        const Relation* view;
        std::optional<Predicate> filter; ///< none when it was not open
    };

    // Opening and closing: fiplan.cpp
    bool init() override;
    void activate() override;
    bool queryUnload() override;
    void unload() override;
    std::vector<BorrowedView> borrowViews();
    bool findSection();
    void showPlan(int planId, bool isJustCreated = false);
    void initFiSpanne();
    void mendYears();

    // What it shows on every page: fiplan_layout.cpp
    void layOut();
    Item figures();
    Item statusBar();
    bool isOn(PageNumber page) const;
    void enterPositions();
    void enterNeedReport();
    Money corrections() const;
    Money financedSum() const;
    QString financedCaption() const;

    // What changes the plan: fiplan_commands.cpp
    bool createPlan();
    void chooseStatus(Planstatus status);
    bool saveFiPlan();
    bool storeDraft(const std::function<Outcome(PlanDraft&)>& step);
    bool settleEntries();
    bool moveBy(const std::function<bool()>& step);

    const PlanDraft& draft() const { return m_entries.draft(); }

    const bool m_computesNeed;
    const std::vector<BorrowedView> m_borrowed;
    OpenViews m_views;
    Cursor& m_sections;
    Cursor& m_plans;
    PlanEntries m_entries;
    PositionsPage m_positionsPage;
    NeedReportPage m_needReportPage;
    PageFrame* m_pages = nullptr;
    bool m_hasStored = false;    ///< since the form opened
    bool m_lRefreshProj = false; ///< the totals above the plan must be recomputed on closing
};

} // namespace fondara

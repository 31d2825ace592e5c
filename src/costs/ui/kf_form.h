#pragma once

#include "costs/logic/statement_opening.h"
#include "framework/form_lu.h"
#include "framework/layout.h"
#include "framework/open_views.h"

namespace fondara {

class FrmFma;
class Grid;
class PageFrame;

/// The final cost statement `nKfId` of the project `nProjektId`; 0 starts a new one. It is opened
/// with one flag that it ignores. Together with its account picker it is one modal unit.
class FrmKf : public FormLu
{
public:
    static constexpr Right irightid = Right::FinalCostStatement;

    FrmKf(Desk& desk, const Arguments& arguments);

    // The record actions: kf_commands.cpp
    bool newRecord() override;
    void copy() override {}
    bool save() override;
    void revert(bool mitMeldung = true) override;
    bool deleteRecord(bool mitMeldung = true) override;
    void print() override;
    void exportData() override;
    bool first() override;
    bool prev() override;
    bool next() override;
    bool last() override;
    void dmm() override;

    /// The picker's, while it is shown.
    void showPicker(bool shown);
    bool isPickerShown() const { return m_isPickerShown; }

private:
    friend class FrmFma;
    enum InnerPage { Sections = 1, Accounts, Positions };

    // Opening, refreshing and closing: kf_form.cpp
    bool init() override;
    void activate() override;
    /// Turning to the picker asks nothing: the head is stored when the form closes.
    bool deactivate() override { return true; }
    void refresh() override;
    bool queryUnload() override;
    void unload() override;
    void load(StatementWork work, bool withDefaults = false);
    /// Puts the working rows into their cursors, which keep their current rows.
    void showWork();
    QString caption() const;

    // What the form shows: kf_layout.cpp
    void layOut();
    Item contactFields();
    Item headPage();
    Item sectionsPage();
    Item positionsPage();
    Item distributionPage();
    Item figureBox(const QString& name, std::function<Money()> value, bool isAbsolute = false);

    // The entries: kf_entries.cpp
    void markSection(bool marked);
    void enterExpenses(const Value& typed);
    void expensesDoubleClick();
    void enterIncome(const Value& typed);
    void incomeDoubleClick();
    void enterAmount(const Value& typed);
    void amountDoubleClick();
    void chooseAction(const Value& code);
    void chooseYear(const Value& year);
    void positionChanged();
    void takeAddress();
    void takeClerk();
    void fillApprovalDates();
    Row* currentPosition();
    void changed(const std::function<Outcome(Row&)>& change);

    // Commands that change the statement: kf_commands.cpp
    bool book();
    bool storeHead();
    bool closingQuestion();
    bool moveTo(const std::function<bool(Cursor&)>& step);
    std::vector<Row> distribution() const;

    bool isDraft() const { return !m_work.isValid; }
    bool isOn(InnerPage page) const;
    HeadFigures figures() const { return headFigures(m_work.sections, m_work.positions); }
    bool mayEdit() const;

    OpenViews m_views;
    Cursor& m_statements;
    Cursor& m_sections;
    Cursor& m_projects;
    Cursor& m_clerks;
    Cursor& m_kfbalst;
    Cursor& m_projfpp;
    Cursor& m_kfverteiler;
    Cursor& m_kfaktionen;
    StatementWork m_work;
    bool m_isPickerShown = false;
    FrmFma* m_picker = nullptr;
    PageFrame* m_pages = nullptr;
    PageFrame* m_inner = nullptr;
    Grid* m_positionsGrid = nullptr;
    bool m_byAccount = false;
    int m_callersObject = 0; ///< given back when the form closes
};

} // namespace fondara

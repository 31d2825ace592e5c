#pragma once

#include "evaluations/logic/evaluation.h"
#include "framework/controls/control.h"
#include "framework/form_lu.h"
#include "framework/grid/grid_column.h"
#include "framework/layout.h"

namespace fondara {

class GrdAbfrSel;
class MyTree;
class PageFrame;

/// The evaluation form: the saved definitions in a tree of types, their title, texts, years,
/// period and grouping on the first page, their criteria on the others; printing, exporting
/// and charting run the definition first.
class AuswVerw : public FormLu
{
public:
    static constexpr Right irightid = Right::Evaluations;

    AuswVerw(Desk& desk, const Arguments& arguments);

    bool newRecord() override;
    void copy() override;
    bool save() override;
    void revert(bool mitMeldung = true) override;
    bool deleteRecord(bool mitMeldung = true) override;
    void locate() override;
    void print() override;
    void exportData() override;
    void graph() override;
    bool delRights() override;
    void refresh() override;

    /// The type of the tree's selection; 0 above the types.
    int pnAuswTyp = 0;
    /// The titles of the group accounts, the headings of the amount columns.
    QStringList paKtoName;
    QString pcKriterium, pcBezug;

    /// Runs the current definition; false, after its message, when there is no result.
    bool runDefinition();

private:
    enum PageNumber {
        DetailsPage = 1,
        AccountsPage,
        ObjectsPage,
        ProjectsPage,
        RegionPage,
        GeographyPage
    };

    bool init() override;
    void activate() override;
    void unload() override;
    Assignments newValues() override;
    Outcome storeChanges(Cursor::Overwrite overwrite) override;

    Item detailsPage();
    Item accountsPage();
    Item objectsPage();
    Item projectsPage();
    Item regionPage();
    Item geographyPage();
    /// A switch, its list and the two buttons that mark or clear all of the list. The list's
    /// check box stands before its text at `markAt`.
    Item checkList(const char* listName, const QString& caption, std::vector<GridColumn> texts = {},
                   Rule shown = {}, size_t markAt = 0);

    void refreshPage();
    void reloadMarks(const std::vector<const char*>& lists);
    void placeInTree();
    /// Own definitions, and standard ones with the right to change them.
    bool mayEdit() const;
    bool hasDefinition() const { return m_definitions.hasRow(); }
    Auswertungstyp currentType() const;
    void chooseGrouping(bool isCriterion);

    Cursor& m_definitions;
    MyTree* m_tree = nullptr;
    PageFrame* m_pages = nullptr;
    std::map<QString, GrdAbfrSel*> m_lists;
    bool m_lStaRight = false;
    std::vector<std::pair<QString, Value>> m_years;
};

} // namespace fondara

#pragma once

#include "framework/edit_form.h"
#include "framework/open_views.h"
#include "objects/tables/inventory_views.h"
#include "objects/ui/din276.h"
#include "objects/ui/din277_tree.h"

namespace fondara {

/// The rough cost estimate of the current object by DIN 276 cost groups, per building body, and
/// its inventory by plant classes, per body, storey or room. The catalogue window beside it, which
/// the toolbar button "DIN 276" shows and hides, chooses the entries.
class Bestand : public EditForm, public CatalogueHost
{
public:
    static constexpr Right irightid = Right::Objects;

    Bestand(Desk& desk, const Arguments& arguments);

    bool newRecord() override;
    void copy() override;
    bool deleteRecord(bool mitMeldung = true) override;
    void graph() override;
    /// The layouts print the rows of the page's view.
    void print() override;

    /// Shows the catalogue window, or hides it.
    void runDin276();

    // What the catalogue asks.
    int maxLevel() const override;
    std::optional<bool> isChosen(int level, int id) const override;
    bool choose(int level, int id, bool wanted) override;
    void showRowOf(int level, int id) override;

    /// The totals of the two pages: of the rows that each shows.
    Money nSumme1() const;
    Money nSumme2() const;

private:
    enum class Tab { Schaetzung = 1, Bestand };

    bool init() override;
    void activate() override;
    void unload() override;

    Tab tab() const { return Tab(m_pages->activePage()); }
    /// The inventory view of the tree's level, with its part column and the part's id.
    const db::InventoryView& inventoryView() const;
    int partId() const;
    Cursor& inventory() const { return app().workspace().open(inventoryView()); }
    Cursor& rows() const { return tab() == Tab::Schaetzung ? m_estimate : inventory(); }

    void refreshSegrid();
    void enterPage();
    int rowOf(int level, int id) const;
    bool addRow(const Assignments& values);
    void setActionYears(const Value& before);

    // The grids; see bestand_grids.cpp.
    void layOut();
    std::vector<GridColumn> estimateColumns();
    std::vector<GridColumn> inventoryColumns(const db::InventoryView& view);

    OpenViews m_views;
    Cursor& m_estimate;
    Din277Tree* m_tree = nullptr;
    PageFrame* m_pages = nullptr;
    Grid* m_inventoryGrid = nullptr;
    Din276* m_catalogue = nullptr;
    int m_treeLevel = 1;
    int nBkId = 0;
    int nGsId = 0;
    int nRmId = 0;
};

} // namespace fondara

#pragma once

#include "accounts/logic/account_tree.h"
#include "accounts/ui/account_window.h"

namespace fondara {

class Grid;
class Item;
class MyTree;
class PageFrame;

/// The account management: the tree of the payable accounts, and beside it one of six lists. The
/// first page shows the chosen account through the years, the second what it holds in one year.
class KtoVerw : public AccountWindow
{
public:
    static constexpr Right irightid = Right::AccountManagement;

    explicit KtoVerw(Desk& desk);

    void refresh() override;
    void edit() override;
    bool deleteRecord(bool mitMeldung = true) override;
    void print() override;
    void exportData() override;

private:
    /// In the order of page and tree level.
    enum class List { Years, GroupYears, ProfileYears, Groups, Profiles, Bookings };

    bool init() override;
    void activate() override;
    void unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Layout.
    Item yearsPage();
    Item overviewPage();
    Grid& asList(List list, Grid& grid, const QStringList& inertColumns);
    QString overviewCaption() const;
    QString overviewSuffix() const;
    QString note() const;

    // What is shown.
    AccountLevel level() const;
    List list() const;
    Grid& gridOf(List list) const { return *m_grids.at(size_t(list)); }
    QString nodeText() const;
    void fillTree();
    void nodeClicked();
    void showList();
    void focusList();
    void readList(bool keepRow);
    void readGroupYears();
    void readProfileYears();
    void rowChanged();
    void zeigFmaKf();

    // Commands.
    void editBooking();
    void editManager();
    void recompute();

    Cursor& m_bookings;
    Cursor& m_years;
    Cursor& m_groupYears;
    Cursor& m_profileYears;
    Cursor& m_managers;

    MyTree* m_tree = nullptr;
    PageFrame* m_pages = nullptr;
    std::array<Grid*, 6> m_grids{};
    std::optional<List> m_shown;
    QString m_rootText;
    bool m_treeHasKeyboard = false;
};

} // namespace fondara

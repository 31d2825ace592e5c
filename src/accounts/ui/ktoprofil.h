#pragma once

#include "accounts/logic/account_tree.h"
#include "framework/forms.h"

namespace fondara {

/// The editor of the accounts' master data: group accounts, sub-account types, the profiles that
/// pair them, and the clerks' rights to a profile. Ticks are stored at once.
class KtoprofilForm : public EditForm
{
public:
    static constexpr Right irightid = Right::AccountProfiles;
    /// The status that starts on the account of the current row of `ve2fma`.
    static constexpr int fromPlan = 2;

    KtoprofilForm(Desk& desk, const Arguments& arguments);

    bool newRecord() override;
    bool save() override;
    bool deleteRecord(bool mitMeldung = true) override;
    void refresh() override;

private:
    enum PageNumber { PairingPage = 1, GroupPage, TypePage, RightsPage };

    bool init() override;
    void activate() override;
    bool queryUnload() override;
    void unload() override;
    Assignments newValues() override;
    Outcome storeChanges(Cursor::Overwrite overwrite) override;
    Outcome eraseRow(Cursor& cursor, int key) override;

    // The tree, and what follows it.
    bool isOn(AccountLevel level) const { return m_tree->nEbene() == static_cast<int>(level); }
    void fillTree();
    int groupOfNode() const;
    void nodeClicked();
    void focusTypes();
    void zeigGkProfil(int fmagId);
    void positioniereUk(int kpId);
    void treeTabRefresh();
    bool deleteGroup();
    void noteChange();

    // The pages.
    Item pairingPage();
    Item groupPage();
    Item typePage();
    Item rightsPage();
    void readGkProfil();
    int profileOf(const Row& type) const;
    bool mayPair(const Row& type) const;
    void pair();
    void unpair();
    void initKpRechte();
    void storeRights();

    Cursor& m_groups;
    Cursor& m_types;
    Cursor& m_profiles;
    Cursor& m_clerks;
    MyTree* m_tree = nullptr;
    PageFrame* m_pages = nullptr;
    Grid* m_typeGrid = nullptr;
    Subscription m_toolbarMoves;
    int nAnzFMAe = 0;       ///< types ticked under the group account shown
    bool lKpUpdate = false; ///< the tree table is to be written anew on closing
    bool m_hasChangedAccounts = false;
};

} // namespace fondara

#pragma once

#include "framework/forms.h"
#include "objects/logic/addresses.h"

namespace fondara {

/// The address book, and the links of addresses to the records of one chain of the structure:
/// a tree shows the records above and at the calling level, each with its addresses. It is opened
/// with the level, a caption and, optionally, the key of the caller's record at that level.
class AdressenVk : public FormLu
{
public:
    static constexpr Right irightid = Right::Addresses;

    AdressenVk(Desk& desk, const Arguments& arguments);

    bool newRecord() override;
    void copy() override;
    bool save() override;
    bool deleteRecord(bool mitMeldung = true) override;
    void print() override;
    /// Hands the current address to the final cost statement, at its level alone.
    void exportData() override;

private:
    enum class Tab { Details = 1, Thematisch, Komplett };

    bool init() override;
    void unload() override;
    Outcome storeChanges(Cursor::Overwrite overwrite) override;

    Tab tab() const { return Tab(m_pages->activePage()); }
    Strukturebene callingLevel() const { return Strukturebene(m_level); }
    AddressChain readChain(int record) const;
    void makeTree();
    QString levelText(Strukturebene level) const;
    void addAddressNodes(Strukturebene level, std::vector<TreeNode>& nodes);

    // The current node: a record of a level, or an address linked to one.
    bool isAddressNode() const { return m_tree->nEbene() > addressOffset; }
    /// Of the node's record; 0 at the root.
    Strukturebene nodeLevel() const;
    int nodeRecord() const;
    QString levelKey() const;

    void showNode();
    void showAddress();
    void refreshLetter();
    void enterPage();
    bool link();
    void unlinkCurrentNode();
    void toggleMark(bool checked);
    int nodesOf(int address) const;
    void markTree();

    // The pages; see adressenvk_pages.cpp.
    void layOut();
    Item tree();
    Item detailsPage();
    Item thematicPage();
    Item completePage();

    static constexpr int addressOffset = 50;

    const int m_level;
    Cursor& m_addresses;
    AddressChain m_chain;
    std::set<int> m_marked; ///< the addresses that have a node in this window's tree
    MyTree* m_tree = nullptr;
    PageFrame* m_pages = nullptr;
};

} // namespace fondara

#pragma once

#include "base/progress.h"
#include "framework/forms.h"
#include "objects/ui/link_levels.h"

namespace fondara {

/// The editor of the links of the regional structure. With the application's `lRsPlanung` it edits
/// the planned ones; without, the live ones, and then no other workstation may run.
class MakeStru : public FormLu
{
public:
    static constexpr Right irightid = Right::RegionalStructure;

    explicit MakeStru(Desk& desk);

    // The records themselves are kept in their own windows, which edit() opens.
    bool newRecord() override { return false; }
    void copy() override {}
    bool deleteRecord(bool = true) override { return false; }

    void edit() override;
    /// The deanery, the parish or the object of the current row.
    int addressRecord() const override { return tabelle() ? tabelle()->key() : 0; }
    bool save() override;
    /// Reads the level anew, without a question about what is unsaved.
    void revert(bool mitMeldung = true) override;
    void print() override;
    /// Makes the plan the live structure.
    void exportData() override;
    /// Copies the live structure into the plan.
    void importData() override;

private:
    enum class Listed { All = 1, OfChosen, Unlinked };

    bool init() override;
    void activate() override;
    bool queryUnload() override { return true; }
    void unload() override;

    const LinkLevel& level() const { return m_levels.at(m_levelNumber - 1); }
    Cursor& rowsOf(const View& view) const { return app().workspace().openUnread(view); }
    void chooseLevel();
    void closeViews();
    bool isAloneForTransfer();
    std::optional<bool> copyLinks(bool (*copy)(Store&, const Progress&));

    // See makestru_layout.cpp.
    void layOut();
    Grid& gridNamed(const char* name, const View& view, std::vector<GridColumn> columns);
    Item grids();

    const bool m_isPlan;
    const StructureViews m_views;
    const std::vector<LinkLevel> m_levels;
    int m_levelNumber = 1;
    Listed m_listed = Listed::All;
    int m_chosenParent = 0;
    bool lRSupdate = false; ///< a transfer has changed a live link

    ComboBox* m_parents = nullptr;
    OptionGroup* m_options = nullptr;
};

} // namespace fondara

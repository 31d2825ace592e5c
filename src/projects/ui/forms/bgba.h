#pragma once

#include "projects/ui/forms/record_form.h"

namespace fondara {

/// The construction section `nBaId` of the project `nProjektId`, or a new one.
class Bgba : public RecordForm
{
public:
    static constexpr Right irightid = Right::ConstructionSections;

    Bgba(Desk& desk, const Arguments& arguments);

    bool save() override;

private:
    bool init() override;
    void layOut();
    Item masterData();
    void takeDefaultArea();

    bool startRow() override;
    void storeAlso(const Row& before) override;
    Outcome eraseRow(Cursor& cursor, int key) override;
    std::vector<const Field*> notCopied() const override;

    bool checkPhase(int sectionId);
    void showDefaultPosition();

    bool m_autoSum = false;    ///< the planned cost is not typed; decided once, on opening
    int m_defaultPosition = 0; ///< added automatically, and not yet shown to the clerk
};

} // namespace fondara

#pragma once

#include "financing/tables/plans.h"
#include "projects/ui/forms/record_form.h"

namespace fondara {

/// The current cost position of the section `nBaId`, or a new one. What can be changed depends on
/// the section's plan of the same financing phase.
class Bakst : public RecordForm
{
public:
    static constexpr Right irightid = Right::CostPositions;
    /// A status to open it with: the clerk is to check an automatic default position.
    static constexpr int checkMode = 2;

    Bakst(Desk& desk, const Arguments& arguments);

    bool deleteRecord(bool mitMeldung = true) override;

private:
    bool init() override;
    void layOut();
    Item costs();
    void activate() override;
    void unload() override;

    Assignments newValues() override;
    void storeAlso(const Row& before) override;
    Outcome eraseRow(Cursor& cursor, int key) override;
    std::vector<const Field*> notCopied() const override;

    void readPlans();
    Row planOfPhase() const;
    bool isPlanSettled() const;
    bool takesActualCost() const;
    void plannedCostEntered();
    void statusChosen();
    void takePlannedAsActual();

    std::vector<Row> m_plans;
    InputBox* m_planned = nullptr;
};

} // namespace fondara

#pragma once

#include "projects/ui/forms/record_form.h"

namespace fondara {

/// The master data and totals of the project `nProjektId`, or a new project on the object `nObjId`.
class Projekt : public RecordForm
{
public:
    /// A status to open it with: the caller has just recomputed the project.
    static constexpr int alreadySummed = 2;

    Projekt(Desk& desk, const Arguments& arguments);

private:
    bool init() override;
    void layOut();
    bool queryUnload() override;

    bool startRow() override;
    Assignments newValues() override;
    void storeAlso(const Row& before) override;
    std::vector<const Field*> notCopied() const override;
};

} // namespace fondara

#pragma once

#include "projects/ui/forms/record_form.h"

namespace fondara {

/// The current invoice of the cost position `nKstPosId`, or a new one.
class Kstposik : public RecordForm
{
public:
    static constexpr Right irightid = Right::CostPositions;

    Kstposik(Desk& desk, const Arguments& arguments);

private:
    bool init() override;
    void layOut();
    void unload() override;
    Assignments newValues() override;

    Money m_difference; ///< the position's planned less its actual cost, when the form opened
};

} // namespace fondara

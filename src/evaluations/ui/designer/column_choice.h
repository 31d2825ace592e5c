#pragma once

#include "framework/base_form.h"
#include "office/report/layout.h"

#include <deque>

class QLabel;

namespace fondara {

/// Which columns of its data a new layout shows, in the order of the data. Hands back true, with
/// the choice in `chosen`, when the clerk takes it.
class ColumnChoiceForm : public BaseForm
{
public:
    ColumnChoiceForm(Desk& desk, std::vector<report::ColumnChoice> offered,
                     std::vector<report::ColumnChoice>& chosen);

    void take();
    void chooseAll(bool all);

private:
    double chosenWidth() const;

    std::vector<report::ColumnChoice> m_offered;
    std::vector<report::ColumnChoice>& m_chosen;
    std::deque<bool> m_isChosen; ///< one for each offered column; a deque, so that it stays put
};

} // namespace fondara

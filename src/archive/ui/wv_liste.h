#pragma once

#include "framework/form_lu.h"
#include "framework/open_views.h"

namespace fondara {

/// All resubmissions. Choosing one hands its kind and linked record back, " 157" for a repayment
/// request of project 57; cancelling hands back nothing, and the close box the opening value.
class WvListe : public FormLu
{
public:
    WvListe(Desk& desk, const Arguments& arguments);

    bool newRecord() override;
    void copy() override;

    /// Two characters of kind, then the linked record.
    static QString resultOf(const Row& entry);

private:
    bool init() override { return m_views.report(); }
    void unload() override;
    void choose();

    OpenViews m_views;
    Cursor& m_entries;
};

} // namespace fondara

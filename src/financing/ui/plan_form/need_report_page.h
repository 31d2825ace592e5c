#pragma once

#include "framework/layout.h"
#include "shell/logic/app.h"

namespace fondara {

/// The third page of the plan form: the need report of the plan `nFpId`, with its text blocks.
class NeedReportPage
{
public:
    explicit NeedReportPage(App& app);

    Item layout();

    /// Reads the report and its texts, and leaves its key in `nBmId`.
    void read();
    Cursor& report() const { return m_report; }

    void unload();

private:
    Item reportFields();
    Item textBlocks();

    App& m_app;
    Cursor& m_report;
    Cursor& m_texts;
};

} // namespace fondara

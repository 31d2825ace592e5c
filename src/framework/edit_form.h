#pragma once

#include "framework/form_lu.h"

namespace fondara {

/// The modal form for one row. It is opened with whether to start a new row, and a status.
class EditForm : public FormLu
{
public:
    static constexpr int editable = 1;
    static constexpr int viewOnly = 11;

    EditForm(Desk& desk, const Arguments& arguments, const QString& name, const QString& caption);

    bool lNeu;
    int nStatus;

protected:
    /// The first time, starts the new row that was asked for; closes when that fails.
    void activate() override;
    bool deactivate() override { return true; }
    /// With a required control empty, offers to discard a new row, and keeps any other open.
    bool queryUnload() override;
};

} // namespace fondara

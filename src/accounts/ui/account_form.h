#pragma once

#include "framework/edit_form.h"

namespace fondara {

/// An edit form on the current account and budget year. The menu can open other account windows
/// over it, which choose their own; when it is active again it has its own back.
class AccountForm : public EditForm
{
protected:
    using EditForm::EditForm;

    void activate() override;
    bool deactivate() override;
    /// Puts the shared cursors back on its account. False when that is gone, which closes the form.
    virtual bool comeBack() { return true; }

private:
    std::optional<Selection> m_leftWith;
};

} // namespace fondara

/*
 * Keeps a copy of the app's selection while the form is inactive and puts it back on activation,
 * before the base class activates the form.
 */
#include "accounts/ui/account_form.h"

namespace fondara {

bool AccountForm::deactivate()
{
    m_leftWith = static_cast<const Selection&>(app());
    return EditForm::deactivate();
}

void AccountForm::activate()
{
    // The exchange empties the copy, so an activation with no deactivation before it leaves the
    // selection alone.
    if (const std::optional<Selection> before = std::exchange(m_leftWith, {})) {
        app().pnAktJahr = before->pnAktJahr;
        app().nFmagId = before->nFmagId;
        app().nKpId = before->nKpId;
        if (!comeBack())
            return finish(false);
    }
    EditForm::activate();
}

} // namespace fondara

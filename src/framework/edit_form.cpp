#include "framework/edit_form.h"

#include "framework/controls/control.h"

namespace fondara {

EditForm::EditForm(Desk& desk, const Arguments& arguments, const QString& name,
                   const QString& caption)
    : FormLu(desk, name, caption)
    , lNeu(arguments.get(0, false))
    , nStatus(arguments.get(1, editable))
{
    lModal = true;
    viewModus = nStatus == viewOnly;
}

void EditForm::activate()
{
    FormLu::activate();
    // Without its new row the form would show, and let the clerk change, some other one.
    if (lFormStart() && lNeu && !newRecord())
        finish(false);
}

bool EditForm::queryUnload()
{
    // Who cannot save could never fill the gap, and so must not be held here.
    if (viewModus || !firstMissing() || (!isNew() && !app().getUserRight(Right::Save)))
        return FormLu::queryUnload();
    if (!isNew())
        return checkComplete();
    if (app().ask("Ihre Angaben sind nicht vollständig, Änderungen verwerfen?")) {
        revert();
        return !isNew();
    }
    focus(firstMissing()->widget());
    return false;
}

} // namespace fondara

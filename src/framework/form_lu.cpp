#include "framework/form_lu.h"

#include "framework/controls/control.h"

namespace fondara {

FormLu::FormLu(Desk& desk, const QString& name, const QString& caption)
    : BaseForm(desk, name, caption)
    , DbfSteuer(static_cast<BaseForm&>(*this))
{}

bool FormLu::askToSave()
{
    const bool isNewRow = iSetState() == EditState::Appended;
    return app().ask(isNewRow ? "Neuanlage speichern?" : "Änderungen speichern?",
                     app().getCaption("Speicherabfrage"));
}

/// A save that fails leaves the entries as they are, and then the clerk must not move on.
bool FormLu::settle(bool keep)
{
    if (keep) {
        // Asked as a question on the way, the save needs the window's rights as any command does.
        if (desk().mayRun(this, nullptr, {}))
            save();
    } else if (iSetState() == EditState::Appended) {
        revert();
    } else {
        discardChanges();
        refresh();
    }
    return iSetState() == EditState::None;
}

bool FormLu::checkData(bool frage)
{
    if (!commitInput())
        return false;
    if (iSetState() != EditState::Appended && iSetState() != EditState::Changed)
        return true;
    // The question hangs on the right to delete, not on the right to save.
    return settle(app().getUserRight(Right::Delete) && (!frage || askToSave()));
}

bool FormLu::askOnLeaving()
{
    return iSetState() == EditState::Appended ? settle(askToSave()) : checkData();
}

Control* FormLu::firstMissing() const
{
    const std::vector<Control*> all = controls();
    const auto missing = std::ranges::find_if(all, &Control::isMissing);
    return missing == all.end() ? nullptr : *missing;
}

bool FormLu::checkComplete()
{
    Control* missing = firstMissing();
    if (missing) {
        app().msgBox("Ihre Angaben sind nicht vollständig!");
        focus(missing->widget());
    }
    return !missing;
}

bool FormLu::save()
{
    return commitInput() && checkComplete() && DbfSteuer::save();
}

std::array<bool, 2> FormLu::aStatus() const
{
    const Cursor* cursor = tabelle();
    if (!cursor || !cursor->hasRow())
        return {false, false};
    return {cursor->position() == 0, cursor->position() + 1 == cursor->count()};
}

void FormLu::refresh()
{
    Cursor* cursor = tabelle();
    if (cursor && !cursor->hasRow() && !toleratesNoRow && iSetState() == EditState::None)
        cursor->position() < 0 ? cursor->first() : cursor->last();
    BaseForm::refresh();
}

void FormLu::activate()
{
    setAlias();
    app().lCopy = false; // it asks for the refresh that follows every activation
}

} // namespace fondara

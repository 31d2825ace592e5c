/*
 * Holds opening and closing steps shared by several forms, as free functions that work on the
 * cursors or the form handed in. They keep no state of their own and report the outcome by their
 * return value, so the caller decides whether to go on.
 */
#include "framework/form_steps.h"

#include "framework/controls/control.h"
#include "framework/open_views.h"

namespace fondara {

bool openViews(App& app, const std::vector<const Relation*>& views, const QString& message)
{
    OpenViews opened(app);
    for (const Relation* view : views)
        opened.open(*view);
    return opened.report(message);
}

bool showRow(Cursor& cursor, int key)
{
    if (cursor.positionOfKey(key) < 0) {
        // The exemption comes first, so that the row is let through when it is read again.
        cursor.exemptFromFilter(key);
        cursor.refreshRow(key);
    }
    // Looked up a second time because the key may not exist at all; locateKey is then not called.
    return cursor.positionOfKey(key) >= 0 && cursor.locateKey(key);
}

void rereadCurrentRows(App& app, const std::vector<const Relation*>& views)
{
    for (const Relation* view : views) {
        if (Cursor* cursor = app.workspace().find(*view); cursor && cursor->hasRow())
            cursor->refreshRow(cursor->key());
    }
}

bool discardUnfinished(FormLu& form)
{
    App& app = form.app();
    // In view mode a gap does not count, since the clerk could not fill it.
    Control* missing = form.viewModus ? nullptr : form.firstMissing();
    if (form.isNew()) {
        if (!app.ask("Neuanlage verwerfen?", app.getCaption("Speicherabfrage")))
            return false;
    } else if (!missing) {
        return true;
    } else if (!app.ask("Ihre Angaben sind nicht vollständig, Änderungen verwerfen?")) {
        form.focus(missing->widget());
        return false;
    }
    form.revert();
    // If the row is still new after the revert, it was not discarded and the form must stay open.
    return !form.isNew();
}

} // namespace fondara

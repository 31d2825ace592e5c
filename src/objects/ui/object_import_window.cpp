/*
 * Imports objects from the outside folder and then shows the object view in a modal table. The
 * view is opened first, so a failure there ends the run before anything is imported.
 */
#include "objects/ui/object_import_window.h"

#include "framework/forms.h"
#include "framework/open_views.h"
#include "objects/logic/object_import.h"
#include "objects/tables/object_views.h"

namespace fondara {

namespace {

/// Every field of every object, for reading.
class ObjectTable : public BaseForm
{
public:
    ObjectTable(Desk& desk, Cursor& objects) : BaseForm(desk, "frmObjektTabelle", "Objektev")
    {
        lModal = isCentred = true;
        designedSize = {1200, 560};
        std::vector<GridColumn> columns;
        // The columns come from the relation, headed by field names, so a new field appears
        // without a change here.
        for (const Field* field : objects.relation().fields())
            columns.push_back(column(field->name(), *field));
        Item(grid("grdObjekte", objects, std::move(columns))).attachTo(this);
    }
};

} // namespace

bool fremdObjektAbgleich(Desk& desk)
{
    App& app = desk.app();
    OpenViews views(app);
    Cursor& objects = views.open(db::objektev);
    if (!views.report("Fehler beim Öffnen von objektev!"))
        return false;
    // A folder without such files counts as success, and no window opens.
    const QString folder = app.pfad(Pfad::Outside);
    if (!hasFremdObjekte(folder))
        return true;

    // Calls the overload with three arguments, which does the import.
    const auto added = fremdObjektAbgleich(
        app.data(), folder, [&app](const QString& text) { app.dialogs().progress(text); });
    app.progress({});
    if (!app.report(added))
        return false;
    // The import wrote to the store and not through this cursor, so the rows are read again before
    // they are shown.
    objects.requeryInPlace();
    desk.doForm<ObjectTable>(objects);
    return true;
}

} // namespace fondara

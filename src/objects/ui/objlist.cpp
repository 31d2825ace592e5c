/*
 * Shows the rows of objektev in one grid, where building id and category can be typed in by users
 * with the Save right. The constructor lifts the filter it finds on the cursor and unload() puts
 * it back, so the caller gets its selection again. Typed categories pass through enterCategory()
 * before they reach the row.
 */
#include "objects/ui/objlist.h"

#include "framework/forms.h"
#include "objects/logic/object_rules.h"
#include "objects/tables/object_views.h"

namespace fondara {

using namespace db;

namespace {

const QString categoryHint = "Eingabe Kategorie: 0=nn   1=A   2=B   3=C";

} // namespace

// The filter is read from m_objects, so m_callersFilter must stay declared after it in the class.
ObjListe::ObjListe(Desk& desk)
    : FormLu(desk, "ObjListe", {})
    , m_objects(app().reopenView(objektev))
    , m_callersFilter(m_objects.filter())
{
    setWindowTitle("Objektpflegeliste");
    lModal = isCentred = true;
    isLogged = false;
    designedSize = {1320, 590};
    m_objects.setFilter({});
    m_objects.first();
    setTabelle(m_objects);

    VBox{
        grid("libgrid", m_objects,
             {
                 column("Propstei", objektev.ebene2),
                 column("Dekanat", objektev.ebene3),
                 column("Kirchengemeinde", objektev.ebene4).grows(2),
                 column("PLZ", objekte.plz).chars(6),
                 column("Ort", objekte.ort),
                 column("Ortsteil", objekte.wopla),
                 column("Gebäudeart", objektev.objart),
                 column("Gebäudeinfo", objekte.objsb).grows(4),
                 column("Geb.-ID", objekte.geb_id).chars(8).editable(),
                 column("Kategorie", objekte.gkat_id)
                     .chars(3)
                     .tip(categoryHint)
                     .editable()
                     .writeWith([this](const Value& typed) { enterCategory(typed.as<int>()); }),
             })
            .editableIf([this] { return app().getUserRight(Right::Save); }),
        HBox{stretch, categoryHint},
    }
        .attachTo(this);
}

void ObjListe::enterCategory(int category)
{
    using enum Gebaeudekategorie;
    const bool isKnown = category >= int(Keine) && category <= int(C);
    // By the numbers of the hint, 2 sets B, while 7 sets Keine and brings up the notice. The row
    // thus never takes a value outside the enumeration.
    m_objects.set(objekte.gkat_id, isKnown ? Gebaeudekategorie(category) : Keine);
    if (!isKnown)
        app().notice("Eingabfehler! " + categoryHint);
}

Outcome ObjListe::eraseRow(Cursor& cursor, int key)
{
    eraseObject(app().data(), cursor, key);
    return {};
}

void ObjListe::unload()
{
    m_objects.setFilter(m_callersFilter);
}

} // namespace fondara

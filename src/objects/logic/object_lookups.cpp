/*
 * Small lookups around objects and parishes: two read a single text from the store, and one moves
 * a cursor.
 */
#include "objects/logic/object_lookups.h"

#include "objects/tables/objects.h"

namespace fondara {

using namespace db;

QString getKasse(Store& store, int parishId)
{
    return store.value(
        from(ebene4).join(kasse, kasse.lfdnr == ebene4.kasse_id).where(ebene4.lfdnr == parishId),
        kasse.titel);
}

bool positioniereObjekt(Cursor& objects, int objnr)
{
    // Leaves the cursor untouched when the object is already current.
    if (objects.hasRow() && objects.key() == objnr)
        return true;
    // An object missing from the loaded rows is fetched first; locateKey then tells whether it
    // exists.
    if (objects.positionOfKey(objnr) < 0)
        objects.refreshRow(objnr);
    return objects.locateKey(objnr);
}

QString platzhalter(Store& store, QString text, const QString& placeholder, int objnr)
{
    // Texts without the placeholder return before the store is queried.
    if (placeholder != "#OAZ#" || !text.contains(placeholder))
        return text;
    const QString reference = store.value(from(objekte).where(objekte.objnr == objnr), objekte.az);
    return text.replace(placeholder, reference.trimmed());
}

} // namespace fondara

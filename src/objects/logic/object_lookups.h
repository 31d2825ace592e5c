#pragma once

#include "store/cursor.h"

namespace fondara {

/// The title of the parish's payment office; empty when it has none.
QString getKasse(Store& store, int parishId);

/// Makes the object current in a cursor over `objekte`, also one that another workstation has just
/// added. False when there is no such object.
bool positioniereObjekt(Cursor& objects, int objnr);

/// `text` with every `placeholder` filled in for the object. The only one is "#OAZ#", its file
/// reference; any other leaves the text as it is.
QString platzhalter(Store& store, QString text, const QString& placeholder, int objnr);

} // namespace fondara

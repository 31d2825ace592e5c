#pragma once

#include "store/cursor.h"

namespace fondara {

/// What saving the master data adds to an object: who entered and changed it and when, no lock
/// reason without a lock, and the live links where none are planned yet.
Assignments objectStamps(const Row& object, const QString& userSign);

/// The object to show once the current one is gone: another one of its parish, else the next,
/// else the one before. 0 for none.
int successorOfObject(const Cursor& objects);

/// Deletes an object with all that depends on it. The addresses stay, without their links to it.
void eraseObject(Store& store, Cursor& objects, int objnr);

/// The usage shares of the object itself, as opposed to those of its parts.
Predicate isShareOfObject();

} // namespace fondara

#pragma once

#include "store/store.h"

namespace fondara {

/// The kinds of record whose clerks take part in a project.
enum class BeteiligtAn {
    Projekt = 1,
    Bauabschnitt = 2,
    Finanzierungsplan = 3,
    Kostenposition = 4,
    Buchung = 5, ///< of the section log
};

/// Notes the clerks of a record that was just saved as participants of its project. A clerk has one
/// row for each role, which names the latest record; the rows of former clerks stay.
void pbtlgSave(Store& store, BeteiligtAn kind, int recordId);

} // namespace fondara

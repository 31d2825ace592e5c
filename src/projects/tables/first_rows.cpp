/*
 * Inserts the filter set that the project list starts with.
 */
#include "projects/tables/first_rows.h"

#include "projects/tables/filter_sets.h"
#include "store/store.h"

namespace fondara {

using db::sysfilter;

void addProjectsRows(Store& store)
{
    // The tab has to match `projectFilterTab`; no condition is given.
    store.insert(sysfilter, {{sysfilter.filtertab, "PROJEKTEV"},
                             {sysfilter.titel, "Alle Projekte"},
                             {sysfilter.standard, true}});
}

} // namespace fondara

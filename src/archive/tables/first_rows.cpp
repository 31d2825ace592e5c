/*
 * Writes three locations as one batch and then one main folder; it is meant for a new store, as
 * nothing here looks for rows that already exist.
 */
#include "archive/tables/first_rows.h"

#include "archive/tables/archive.h"
#include "store/store.h"

namespace fondara {

void addArchiveRows(Store& store)
{
    std::vector<Row> locations;
    for (const char* title : {"Registratur", "Planarchiv", "Nur digital"})
        locations.push_back(store.newRow(db::archivort, {{db::archivort.titel, title}}));
    store.insertAll(db::archivort, std::move(locations));
    store.insert(db::sysordner,
                 {{db::sysordner.titel, "Allgemein"}, {db::sysordner.ordner, "Allgemein"}});
}

} // namespace fondara

#include "archive/tables/first_rows.h"

#include "archive/tables/archive.h"
#include "evaluations/tables/reports.h"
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

    // The layouts of the archive, the routing slips and the resubmission list.
    const auto& catalog = db::applreps;
    for (const auto& [id, title, file, isStandard] :
         {std::tuple{200, "Archiveinträge", "ARCHIV", true},
          {200, "Verteilerliste", "VERTEILER", false},
          {900, "Wiedervorlagenliste", "WVLISTE", true}}) {
        store.insert(catalog, {{catalog.rep_id, id},
                               {catalog.rep_titel, title},
                               {catalog.rep_file, file},
                               {catalog.rep_art, Berichtsart::Bericht},
                               {catalog.rep_sta, isStandard}});
    }
}

} // namespace fondara

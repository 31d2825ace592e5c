/*
 * Seeds the captions of the structure levels and then has addCatalogueRows add the catalogue; it
 * can run again on a store that is already filled.
 */
#include "objects/tables/first_rows.h"

#include "objects/tables/din276_rows.h"
#include "objects/tables/structure.h"
#include "store/store.h"

namespace fondara {

void addObjectsRows(Store& store)
{
    using enum Strukturebene;
    const std::tuple<Strukturebene, QString, QString> captions[] = {
        {Propstei, "Propstei", "Propstei"},
        {Dekanat, "Dekanat", "Dekanat"},
        {Kirchengemeinde, "Kirchengemeinde", "Kirchengemeinde"},
        {Zahlungsabwickler, "Zahlungsabwickler", "Zahlungsabwickler"},
        {Objekt, "Objekt", "Objekt"},
        {Projekt, "Projekt", "Projekt"},
        {Kostenfeststellung, "Kostenfeststellung", "KF"},
        {Bauabschnitt, "Bauabschnitt", "BA"},
        {Finanzierungsplan, "Finanzierungsplan", "FP"},
        {Kostenposition, "Kostenposition", "KoPos"},
    };
    const auto& levels = db::struktur;
    for (const auto& [level, title, shortTitle] : captions) {
        // The test looks at the level alone. A row whose title or short title was changed is
        // therefore kept as it is, and a second run inserts nothing for that level.
        if (!store.any(levels, levels.ebene == level)) {
            store.insert(
                levels,
                {{levels.ebene, level}, {levels.titel, title}, {levels.kuerzel, shortTitle}});
        }
    }
    addCatalogueRows(store);
}

} // namespace fondara

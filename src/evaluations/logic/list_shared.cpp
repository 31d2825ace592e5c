/*
 * Makes a building's text at the first request for its object and returns the stored one
 * afterwards; a missing section counts as object 0 and shares its entry.
 */
#include "evaluations/logic/list_shared.h"

namespace fondara::list_records {

QString BuildingTexts::of(const Record* section)
{
    const int object = numberOf(section, "obj_id");
    const auto known = m_made.constFind(object);
    if (known != m_made.constEnd())
        return *known;
    return *m_made.insert(object,
                          buildingText(numberOf(section, "geb_id"), numberOf(section, "gkat_id"),
                                       textOf(section, "objart"), textOf(section, "objsb")));
}

} // namespace fondara::list_records

/*
 * Creates a section under a project and takes its title, status, clerks and urgency from the
 * project row and the link of its category. Lookup, numbering, insertion and the removal of stray
 * plans share one transaction, so they take effect together.
 */
#include "projects/logic/new_section.h"

#include "financing/tables/plans.h"
#include "projects/tables/category_links.h"
#include "projects/tables/sections.h"

namespace fondara {

using namespace db;

namespace {

// Gives 0 for a category without a link, so that the section can still be stored.
int defaultUrgency(Store& store, int category)
{
    const auto link = store.first(vk_padlk, vk_padlk.kategorie == category);
    return link ? (*link)[vk_padlk.dringlichkeit] : 0;
}

} // namespace

Result<int> makeNeuBA(Store& store, int projectId)
{
    return store.transaction([&]() -> Result<int> {
        const auto found = store.find(bgprojekte, projectId);
        if (!found)
            return conflict("Das Projekt wurde nicht gefunden!");
        const Row& project = *found;

        // The first section gets 1, and with two stored the next gets 3. The count has to run
        // before the insertion, or it would include the new row.
        const int number = store.count(bgabschnitte, bgabschnitte.proj_id == projectId) + 1;
        const int section =
            store.insert(bgabschnitte,
                         {{bgabschnitte.proj_id, projectId},
                          {bgabschnitte.banr, number},
                          {bgabschnitte.titel, project[bgprojekte.titel]},
                          {bgabschnitte.status,
                           std::min(project[bgprojekte.status], Projektstatus::InBearbeitung)},
                          {bgabschnitte.sb_id, project[bgprojekte.sb_id]},
                          {bgabschnitte.fsb_id, project[bgprojekte.fsb_id]},
                          {bgabschnitte.swv_id, project[bgprojekte.wv_id]},
                          {bgabschnitte.dl_id, defaultUrgency(store, project[bgprojekte.kat_id])}});
        // A stray plan that happens to name the new key must not become its financing.
        store.remove(fiplakopf, fiplakopf.ba_id == section);
        return section;
    });
}

} // namespace fondara

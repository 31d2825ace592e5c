/*
 * Removes or re-points the archive entries linked to one record. Both functions select their rows
 * through linkedTo, by key and upper-cased alias.
 */
#include "archive/logic/archive_links.h"

#include "archive/tables/archive.h"
#include "base/german.h"

namespace fondara {

using namespace db;

namespace {

Predicate linkedTo(int id, const QString& alias)
{
    return archiv.vk_id == id && archiv.vktab == german::upper(alias);
}

} // namespace

void delArchivVK(Store& store, int id, const QString& alias)
{
    store.remove(archiv, linkedTo(id, alias));
}

void changeArchivVK(Store& store, int oldId, const QString& oldAlias, int newId,
                    const QString& newAlias)
{
    // The new alias is upper-cased too, or linkedTo would miss these rows later.
    store.update(archiv, linkedTo(oldId, oldAlias),
                 {{archiv.vk_id, newId}, {archiv.vktab, german::upper(newAlias)}});
}

} // namespace fondara

#pragma once

// The archive entries of one record, which is named by its key and by the alias of its table in
// any letter case. The archived files are never touched.

#include "store/store.h"

namespace fondara {

void delArchivVK(Store& store, int id, const QString& alias);

void changeArchivVK(Store& store, int oldId, const QString& oldAlias, int newId,
                    const QString& newAlias);

} // namespace fondara

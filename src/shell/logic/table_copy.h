#pragma once

#include "store/store.h"

namespace fondara {

/// Gives `copy`, which is declared like `original`, exactly the rows of that.
inline void copyTable(Store& store, const Table& original, const Table& copy)
{
    Assignments values;
    for (const Field* field : original.fields()) {
        Assignment& same =
            values.emplace_back(Assignment::untyped(*copy.findField(field->name()), {}));
        same.term = *field;
    }
    store.transaction([&] {
        store.remove(copy, Predicate());
        store.insertFrom(copy, values, from(original));
    });
}

} // namespace fondara

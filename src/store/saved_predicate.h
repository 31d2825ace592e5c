#pragma once

#include "base/result.h"
#include "store/relation.h"

namespace fondara {

/// A condition on the columns of one relation as a text that can be stored; empty for one that
/// holds for every row.
QString savePredicate(const Predicate& condition);

/// Reads such a text back. One that is damaged, or names what `relation` lacks, is refused.
Result<Predicate> loadPredicate(const QString& text, const Relation& relation);

} // namespace fondara

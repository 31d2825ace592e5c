#pragma once

// What becomes of an amount that the clerk enters into a plan. None is refused: one that cannot be
// is corrected, and the messages that are returned say why.

#include "financing/logic/plan_draft.h"

namespace fondara {

/// An entry that is taken out of the plan loses its proposal.
void enterMarker(PlanEntry& entry, bool marker);

/// A proposal marks its entry.
QStringList enterVorschlag(PlanEntry& entry, Money amount);

/// `paid` is what the entry's position has paid out; nothing where that sets no limit.
QStringList enterGenehmigt(PlanEntry& entry, Money amount, std::optional<Money> paid);

QStringList enterGesperrt(PlanEntry& entry, Money amount);

} // namespace fondara

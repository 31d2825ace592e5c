#pragma once

#include "financing/tables/positions.h"
#include "store/store.h"

namespace fondara {

/// What the clerk has entered for one account profile and budget year.
struct PlanEntry
{
    int kpId = 0;
    int jahr = 0;
    bool marker = false; ///< takes part in the plan
    Money vorschlag;
    Money genehmigt; ///< planned or approved, net of corrections
    Money gesperrt;
    Money kontrolle;    ///< `genehmigt` as last read from or booked into the position
    int positionId = 0; ///< the position that it was loaded from or saved to

    /// From a row of `ve2fma`, and back into its work columns.
    static PlanEntry of(const Row& entryRow);
    Assignments workColumns() const;

    /// A save skips all others. An entry with a position counts also when it was cleared.
    bool takesPart() const;

    bool operator==(const PlanEntry&) const = default;
};

/// A plan while it is being edited: the state of the plan form.
struct PlanDraft
{
    int planId = 0;
    Planstatus storedStatus = Planstatus::Vorschlag;
    Planstatus status = Planstatus::Vorschlag; ///< chosen with chooseStatus()
    bool reserviert = false;                   ///< "Beträge reserviert"
    std::vector<PlanEntry> entries;            ///< at most one for each profile and year

    /// Corrections that choosing to withdraw the approval booked; they do not prevent it.
    std::vector<int> interimCorrections;

    /// The entry of this profile and year; an empty one is added when there is none.
    PlanEntry& entry(int kpId, int jahr);
    Money sumOf(Money PlanEntry::*amount) const;
};

/// The plan as it is stored, with a marked entry for each position. Positions of a proposal lose
/// any approved or locked amount.
PlanDraft loadPlanDraft(Store& store, int planId);

/// Whether the draft holds changes that are not yet saved.
bool checkFpp(Store& store, const PlanDraft& draft);

/// What a position finances: its approved amount net of corrections.
Money financed(const Row& position);

/// The position among `positions` that the entry stands for: the first of its profile and year.
const Row* positionOf(const PlanEntry& entry, const std::vector<Row>& positions);

} // namespace fondara

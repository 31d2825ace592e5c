#pragma once

#include "evaluations/logic/criteria.h"

namespace fondara {

/// The rows that an evaluation reads: one per financing position, with its section, project,
/// object, account profile, plan and clerk joined by outer joins.
struct EvaluationSource
{
    Select rows;
    SourceColumns columns;

    const Term& operator[](const QString& name) const { return columns[name]; }
    template<class T>
    Expr<T> get(const QString& name) const
    {
        return Expr<T>(columns[name]);
    }
    /// The plan is approved, or reserved in planning.
    Predicate isBinding() const;
    /// Approved or reserved, less corrections.
    Expr<Money> net() const;
};

/// From the live tables of the data store.
EvaluationSource liveSource(Store& data);

/// Every section with what the live source joins to it: the live source's columns of sections,
/// projects, objects and clerks read the same over it. For many positions of few sections, reading
/// these once per section costs less than joining them to every position.
Select sectionsWithDetails();
/// `query`, which has `bgabschnitte`, with the section's project, object and clerk, whose columns
/// a live source names.
Select withSectionDetails(const Select& query);
/// Every account profile with its titles: the live source's `fmag` and `fma` read the same over it.
Select profilesWithTitles();

/// The value of the leading digits of a postcode; 0 when it begins with none.
int postcodeValue(const QString& postcode);

} // namespace fondara

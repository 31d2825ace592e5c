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

/// `query` with the section and the account profile joined, and all that the live source joins
/// to them: the columns of the live source that do not come from a position or its plan read the
/// same over it. Rows that are grouped by section and profile first are joined once per group.
Select withSectionAndProfile(const Select& query, const Expr<int>& section,
                             const Expr<int>& profile);

/// The value of the leading digits of a postcode; 0 when it begins with none.
int postcodeValue(const QString& postcode);

} // namespace fondara

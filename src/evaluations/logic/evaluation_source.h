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

/// The value of the leading digits of a postcode; 0 when it begins with none.
int postcodeValue(const QString& postcode);

} // namespace fondara

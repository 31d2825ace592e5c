#pragma once

// The inside of a Term. Only the store itself includes this.

#include "store/expression.h"
#include "store/functions.h"

#include <span>

namespace fondara {

/// One operator: how each engine writes it (%1 to %3 are the arguments) and how a row computes it.
struct OperatorDefinition
{
    Operator id;
    const char* name; ///< in saved predicates; never change one
    const char* sqlite;
    const char* postgres = nullptr; ///< where it differs
    Value (*evaluate)(std::span<const Value>) = nullptr;
};

const OperatorDefinition& definitionOf(Operator id);
const OperatorDefinition* findOperator(const QString& name);

struct Node
{
    enum class Kind {
        Literal,  ///< `values[0]`
        Field,    ///< `field`, of the table or of its alias `qualifier`
        Output,   ///< column `name` of the derived table `qualifier`
        Call,     ///< `op` applied to `arguments`
        In,       ///< `arguments[0]` is one of `values`, which are sorted
        Match,    ///< `arguments[0]` matches the text `values[0]` in the way of `match`
        Subquery, ///< `op` applied to `arguments` and to `query`, which gives `selected`
    };

    Kind kind = Kind::Literal;
    Type type = Type::Flag;
    std::vector<Term> arguments;
    std::vector<Value> values;
    Operator op = Operator::And;
    TextMatch match = TextMatch::Whole;
    const Field* field = nullptr;
    QString qualifier;
    QString name;
    std::shared_ptr<const Select> query;
    Term selected;
};

} // namespace fondara

#pragma once

// The tree that an expression is read into: shared by the parser and the evaluation.

#include "office/report/expression.h"

namespace fondara::report {

enum class Op {
    Literal,
    Column,
    Variable,
    Other,
    Negate,
    Not,
    /// A chain of "+" and "-", or of "*" and "/", read from the left: the first child, then each
    /// of the others with the operator in `steps` before it.
    Arithmetic,
    Equal,
    Unequal,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    And, ///< of all its children, however many
    Or,  ///< likewise
    Call,
    Sum,
    Count
};

/// The operators between the terms of an arithmetic chain.
enum class Step : char { Add, Subtract, Multiply, Divide };

struct Node
{
    Op op = Op::Literal;
    Value value;
    int column = -1;
    QString name;  ///< of a variable, a function, or the alias of another cursor
    QString field; ///< of another cursor
    int slot = -1; ///< of an aggregate
    std::vector<std::unique_ptr<Node>> children;
    std::vector<Step> steps; ///< of an arithmetic chain, one fewer than its children
};

/// The tree of `text`, or null for an empty text. Throws a LayoutError that names the fault.
std::unique_ptr<Node> parseExpression(const QString& text, const Names& names);

/// A whole number as the smallest value that holds it.
Value fromWide(qint64 number);

} // namespace fondara::report

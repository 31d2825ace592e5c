#pragma once

#include "base/mask.h"
#include "store/relation.h"

namespace fondara {

/// How a box or a cell shows a value and reads what is typed.
struct ValueFormat
{
    explicit ValueFormat(Type type, const Field* field = nullptr);

    QString text(const Value& value) const;
    Result<Value> parse(const QString& text) const;

    bool isNumber() const;
    /// A text as wide as the values are to be expected.
    QString sample() const;

    Type type;
    Mask mask = "999999999";
    QString unit;        ///< shown after a number, and not typed
    int maxLength = 0;   ///< of a text; 0 for any
    bool isTime = false; ///< a text that holds a time of day
};

bool isNegative(const Value& value);

} // namespace fondara

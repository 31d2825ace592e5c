#pragma once

// The filter sets of the project list. A set stores its condition when it is saved, and the list
// reads that with getTabFilter().

#include "store/row.h"

namespace fondara {

/// The `filtertab` of these sets.
inline const QString projectFilterTab = QStringLiteral("PROJEKTEV");

/// What a set asks of the lock on a project's object.
enum class LockOption { NotLocked = 1, Locked = 2, LockedFor = 3 };

/// What a set's criteria ask of a row of `projektev`. One that is switched on but lacks its value
/// asks nothing.
Predicate projectFilter(const Row& filterSet);

/// What is written into a set before it is stored: its ranges low to high, and its condition.
Assignments completedFilterSet(const Row& filterSet);

} // namespace fondara

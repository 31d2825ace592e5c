#pragma once

// Example data for the demonstration, the screenshots, the benchmark and the tests. All names are
// invented. The same seed on the same day gives the same rows.

#include "store/store.h"

namespace fondara::example {

enum class Size {
    Demo,   ///< 60 objects
    Medium, ///< a tenth of Large
    Large,  ///< 5,000 objects, 20,000 projects, 200 account profiles, some 500,000 bookings
};

/// In every size the first object and its first project have a bit of everything, and they are
/// the system user's saved defaults. The project's first section is under way, with every kind of
/// booking; the second is settled by a valid statement; the third has only a proposal.
inline constexpr int firstObject = 1;
inline constexpr int firstProject = 1;

/// A second user, who manages accounts and may not open the project management. Her password is
/// that which the system user has when the data is made.
inline const QString accountUser = "Sommerfeld";

/// Fills a data store that holds only its first rows, in one transaction.
void fill(Store& data, Size size, quint64 seed = 1);

} // namespace fondara::example

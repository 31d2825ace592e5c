#include "archive/tables/keywords.h"

namespace fondara::db {

// One shared object in Place::Data, which other code reaches through the header's extern.
const TreeTable imgsw{"imgsw", Place::Data};

} // namespace fondara::db

/*
 * Defines three constant objects, constructed in the order written here.
 */
#include "shell/tables/texts.h"

namespace fondara::db {

const Captions captions;
const Messages messages;
const Appthemen appthemen;

} // namespace fondara::db

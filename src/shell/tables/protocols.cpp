/*
 * Defines the protocol and control tables; objtree and import01 are local, while otvprot and
 * ptvprot share one layout.
 */
#include "shell/tables/protocols.h"

namespace fondara::db {

const Applstart applstart;
const Semaphore semaphore;
const Applprot applprot;
const Aeprotokoll aeprotokoll;
const TreeTable objtree{"objtree", Place::Local};
const TreeProtocol otvprot{"otvprot"};
const TreeProtocol ptvprot{"ptvprot"};
const Import01 import01;

} // namespace fondara::db

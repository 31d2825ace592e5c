/*
 * Defines the shared catalogue tables first, then the views constructed from them.
 */
#include "objects/tables/din276.h"

namespace fondara::db {

const Kgdin276 kgdin276;
const Kgdin276ak kgdin276ak;
const Kgdin276aa kgdin276aa;

const Kgdin276v kgdin276v;
const Kgdin276akv kgdin276akv;
const Kgdin276aav kgdin276aav;

} // namespace fondara::db

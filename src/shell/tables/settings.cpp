/*
 * Defines the settings tables, with waehrung and aptransf placed before the views built on them.
 */
#include "shell/tables/settings.h"

namespace fondara::db {

const Sysparam sysparam;
const Waehrung waehrung;
const Waehrungv waehrungv;
const Preisfaktor preisfaktor;
const Setup setup;
const Frmlayout frmlayout;
const Aptransf aptransf;
const Aptransfv aptransfv;

} // namespace fondara::db

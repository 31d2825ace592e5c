/*
 * Defines the single instances of the need report tables and views.
 */
#include "financing/tables/need_reports.h"

namespace fondara::db {

const BmKopf bm_kopf;
const BmKopfv bm_kopfv;
const BmBatexte bm_batexte;
const BmTextev bm_textev;

} // namespace fondara::db

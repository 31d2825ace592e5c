/*
 * Defines the single instances of the booking tables and views.
 */
#include "financing/tables/bookings.h"

namespace fondara::db {

const Bpba bpba;
const Bpktoprofil bpktoprofil;
const Bpktobuidv bpktobuidv;
const Bpfiplanv bpfiplanv;

} // namespace fondara::db

#pragma once

#include "financing/tables/bookings.h"
#include "store/store.h"

namespace fondara {

/// Each booking of the log as "kind:amount", a cancelled one with an "x" before it.
inline QString bookingsText(Store& store, const db::BookingLog& log)
{
    QStringList all;
    for (const Row& booking : store.rows(log)) {
        all << QString("%1%2:%3")
                   .arg(booking[log.storniert] ? "x" : "")
                   .arg(static_cast<int>(booking[log.art_id]))
                   .arg(booking[log.betrag].roundedUnits());
    }
    return all.join(' ');
}

} // namespace fondara

#pragma once

// The two cost options as conditions, so that asking for them takes no statement of its own.

#include "shell/tables/settings.h"

namespace fondara {

/// "Kostengruppen zum Bauabschnitt erfassen"
inline Predicate recordsCostPositions()
{
    return exists(from(db::sysparam).where(db::sysparam.protkgrp));
}

/// "Eingangsrechnungen protokollieren"
inline Predicate recordsInvoices()
{
    return exists(from(db::sysparam).where(db::sysparam.proter));
}

} // namespace fondara

#include "shell/tables/clerks.h"

namespace fondara::db {

const Sachbear sachbear;
const ClerkView sachbearv{"sachbearv"};
const ClerkView fatsbv{"fatsbv", &sachbear.fat};
const ClerkView fitsbv{"fitsbv", &sachbear.fit};
const Abteilung abteilung;
const LibraryView abteilungv{"abteilungv", abteilung};

Select ClerkView::rows(const Selection&) const
{
    return m_only ? from(sachbear).where(*m_only) : from(sachbear);
}

} // namespace fondara::db

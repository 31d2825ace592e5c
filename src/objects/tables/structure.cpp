/*
 * Defines the tables and views of the regional structure; the link columns given to a view decide
 * which structure its query follows.
 */
#include "objects/tables/structure.h"

namespace fondara::db {

const Struktur struktur;
const Ebene2 ebene2;
const Ebene3 ebene3;
const Ebene4 ebene4;
const Kasse kasse;

const Vstruktur vstruktur;
const LibraryView eb2{"eb2", ebene2};
const DeaneryView eb3{"eb3", ebene3.e2_id};
const Eb3p eb3p;
// Gets the live links, while Eb4p hands the planned ones to the same class, so one query serves
// both.
const ParishView eb4{"eb4", ebene4.e3_id, ebene4.kasse_id};
const Eb4p eb4p;
const LibraryView kassev{"kassev", kasse};

Select DeaneryView::rows(const Selection&) const
{
    return from(ebene3).leftJoin(db::ebene2, db::ebene2.lfdnr == provostshipLink);
}

Select ParishView::rows(const Selection&) const
{
    return from(ebene4)
        .leftJoin(ebene3, ebene3.lfdnr == deaneryLink)
        .leftJoin(db::kasse, db::kasse.lfdnr == officeLink);
}

} // namespace fondara::db

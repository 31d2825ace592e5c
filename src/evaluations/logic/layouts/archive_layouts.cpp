// The layouts of the archive (report id 200, which the routing slips share) and of the
// resubmission list (900).

#include "archive/tables/archive.h"
#include "archive/tables/distribution.h"
#include "evaluations/logic/layouts/list_layout.h"
#include "evaluations/logic/layouts/shipped_layouts.h"

namespace fondara::layouts {

namespace {

ShippedLayout entries()
{
    const db::Archiv& a = db::archiv;
    // Rows come from archivv, but the columns are named after the table archiv, so the view has to
    // keep those names. A null pcArchiv becomes an empty subtitle through nvl instead of reaching
    // the print as null.
    ListLayout list{.title = "Archiveinträge",
                    .alias = db::archivv.name(),
                    .landscape = true,
                    .subtitles = {"nvl(pcArchiv, \"\")"},
                    .columns = {{"Titel", name(a.titel), 60, Shown::Text, false, true},
                                {"Archivnr", name(a.archivnr), 20},
                                {"Gruppe", name(a.gruppe), 18},
                                {"verknüpfte Datei", name(a.datei), 105, Shown::Text, false, true},
                                {"Info", name(a.info), 45, Shown::Text, false, true}}};
    return {200, "Archiveinträge", "ARCHIV.FRX", {}, [list] { return listLayout(list); }};
}

ShippedLayout resubmissions()
{
    const db::Wiedervorlage& w = db::wiedervorlage;
    // Kind and clerk are named after wvl itself, while date, title and info take their names from
    // the table wiedervorlage; all five are read from the rows of wvl. Only the reference text,
    // the widest column at 100, sets the last column flag.
    ListLayout list{.title = "Wiedervorlagenliste",
                    .alias = db::wvl.name(),
                    .landscape = true,
                    .columns = {{"Datum", name(w.datum), 22, Shown::Date},
                                {"Wiedervorlage zu", name(db::wvl.wvart), 35},
                                {"Bezeichnung", name(w.titel), 50},
                                {"Bezug", name(w.info), 100, Shown::Text, false, true},
                                {"facht. Sachbearbeiter", name(db::wvl.sb), 40}},
                    .total = false};
    return {900, "Wiedervorlagenliste", "WVLISTE.FRX", {}, [list] { return listLayout(list); }};
}

} // namespace

std::vector<ShippedLayout> archiveLayouts()
{
    // The order is that of the ids, 200 before 900.
    return {entries(), resubmissions()};
}

} // namespace fondara::layouts

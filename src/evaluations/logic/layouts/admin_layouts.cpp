// The layouts of the options window: the workstations and the error log.

#include "evaluations/logic/layouts/list_layout.h"
#include "evaluations/logic/layouts/shipped_layouts.h"
#include "shell/tables/workstations.h"

namespace fondara::layouts {

namespace {

ShippedLayout loginProtocol()
{
    const db::Approtokoll& a = db::approtokoll;
    // The columns are 162 wide together and the page is not set to landscape, unlike the error
    // log. The flag angemldt prints as an X or stays blank, and no total is printed, since numbers
    // and ids add up to nothing useful.
    ListLayout list{.title = "Anmeldeprotokoll",
                    .alias = a.name(),
                    .columns =
                        {
                            {"angemeldet", "iif(angemldt, \"X\", \"\")", 20, Shown::Number},
                            {"Apnr", name(a.apnr), 12, Shown::Number},
                            {"Standort", name(a.standort), 40},
                            {"Start", name(a.start), 34},
                            {"Netzuser", name(a.netzinfo), 40},
                            {"User-ID", name(a.userid), 16, Shown::Number},
                        },
                    .total = false};
    return {
        998, "Anmeldeprotokoll", "ANMELDEPROTOKOLL.FRX", {}, [list] { return listLayout(list); }};
}

ShippedLayout errorLog()
{
    const db::ErrorLogTable& e = db::errorlog;
    // Nine columns with a combined width of 247 call for landscape. Message and status report set
    // the last flag of a column, so the sum flag before it has to be written out as false.
    ListLayout list{.title = "Fehlerprotokoll",
                    .alias = e.name(),
                    .landscape = true,
                    .columns =
                        {
                            {"Datum", name(e.cdate), 20},
                            {"Zeit", name(e.ctime), 16},
                            {"Rechner", name(e.cmachine), 26},
                            {"Nr.", name(e.cerrno), 12, Shown::Number},
                            {"Fehlermeldung", name(e.cerrmsg), 55, Shown::Text, false, true},
                            {"Fehlerprogramm", name(e.cerrprg), 30},
                            {"Formular", name(e.cwindow), 24},
                            {"Anwender", name(e.cuser), 24},
                            {"Statusbericht", name(e.mstatus), 40, Shown::Text, false, true},
                        },
                    .total = false};
    // The fourth value is "errorlog" here, where the login protocol leaves it empty.
    return {999, "Fehlerprotokoll", "FEHLERPROTOKOLL.FRX", "errorlog",
            [list] { return listLayout(list); }};
}

} // namespace

std::vector<ShippedLayout> adminLayouts()
{
    // The ids 998 and 999 reach the catalog through this list alone.
    return {loginProtocol(), errorLog()};
}

} // namespace fondara::layouts

/*
 * Prepares the cursors of the workspace for printing: a catalog name is resolved to a function,
 * which then filters, orders, opens or selects the rows its layout needs. The functions share
 * nothing but the workspace, so their results depend on which cursors are already open and which
 * one is selected.
 */
#include "evaluations/logic/data_methods.h"

#include "costs/tables/statement_work.h"

#include "costs/logic/statement_print.h"
#include "evaluations/logic/detail_lists.h"
#include "evaluations/tables/result_table.h"
#include "evaluations/tables/work_tables.h"
#include "objects/tables/inventory_views.h"
#include "objects/tables/object_views.h"
#include "shell/tables/workstations.h"

namespace fondara {

DataMethod findDataMethod(const QString& name)
{
    // Keys must be in lower case and without outer blanks, because the name is brought into that
    // form before the lookup: " KF " finds "kf".
    static const std::map<QString, DataMethod> methods = {
        {"errorlog", &errorLog},
        {"prj_detailliste", &prjDetailliste},
        {"ba_detailliste", &baDetailliste},
        {"ba_uebersicht", &baUebersicht},
        {"alpha02", &alpha02},
        {"abfrgsum01", &abfrgsum01},
        {"kf", &kfPrintData},
        {"kfp", &kfpPrintData},
        {"bestand", &inventoryOfPart},
    };
    const auto found = methods.find(name.trimmed().toLower());
    return found == methods.end() ? nullptr : found->second;
}

void closeTabs(App& app)
{
    app.workspace().close(db::kfprint);
}

void errorLog(App& app)
{
    using db::errorlog;
    Cursor& log = app.workspace().open(errorlog);
    app.workspace().select(&log);
    // The current row is read before the filter changes the cursor, since its date, time and
    // number are the values to filter by.
    const Row current = log.row();
    log.setFilter(errorlog.cdate == current[errorlog.cdate]
                  && errorlog.ctime == current[errorlog.ctime]
                  && errorlog.cerrno == current[errorlog.cerrno]);
    log.first();
}

void alpha02(App& app)
{
    Workspace& workspace = app.workspace();
    // Remembered before `abfrage` is opened, so that the selection can be put back afterwards.
    Cursor* selected = workspace.selected();
    // The sum rows that follow the sections keep their place and their order.
    workspace.open(db::abfrage).setOrder({db::abfrage.summe, db::abfrage.grptxt2});
    workspace.select(selected);
}

void abfrgsum01(App& app)
{
    Cursor& sums = app.workspace().open(db::abfrgsum);
    app.workspace().select(&sums);
    sums.first();
}

void inventoryOfPart(App& app)
{
    for (const Relation* view : {&db::bestand_rmv, &db::bestand_gsv, &db::bestand_bkv}) {
        if (Cursor* rows = app.workspace().find(*view))
            return app.workspace().select(rows);
    }
    openObjectPrintout(app, db::bestand_bkv).first();
}

const std::vector<const Relation*>& objectPrintouts()
{
    static const std::vector<const Relation*> views = {&db::objektv, &db::bkkstschv,
                                                       &db::bestand_bkv};
    return views;
}

Cursor& openObjectPrintout(App& app, const Relation& view)
{
    if (Cursor* open = app.workspace().find(view)) {
        app.workspace().select(open);
        // A view that is already open keeps its current row; only a newly opened one is moved to
        // its first.
        return *open;
    }
    Cursor& opened = app.reopenView(view);
    opened.first();
    return opened;
}

} // namespace fondara

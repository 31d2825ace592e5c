#include "evaluations/logic/data_methods.h"

#include "objects/tables/inventory_views.h"
#include "shell/tables/workstations.h"

namespace fondara {

DataMethod findDataMethod(const QString& name)
{
    static const std::map<QString, DataMethod> methods = {
        {"errorlog", &errorLog},
        {"bestand", &inventoryOfPart},
    };
    const auto found = methods.find(name.trimmed().toLower());
    return found == methods.end() ? nullptr : found->second;
}

void errorLog(App& app)
{
    using db::errorlog;
    Cursor& log = app.workspace().open(errorlog);
    app.workspace().select(&log);
    const Row current = log.row();
    log.setFilter(errorlog.cdate == current[errorlog.cdate]
                  && errorlog.ctime == current[errorlog.ctime]
                  && errorlog.cerrno == current[errorlog.cerrno]);
    log.first();
}

void inventoryOfPart(App& app)
{
    for (const Relation* view : {&db::bestand_rmv, &db::bestand_gsv, &db::bestand_bkv}) {
        if (Cursor* rows = app.workspace().find(*view))
            return app.workspace().select(rows);
    }
}

} // namespace fondara

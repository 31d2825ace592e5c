#include "evaluations/logic/data_methods.h"

#include "evaluations/logic/detail_lists.h"
#include "shell/tables/workstations.h"

namespace fondara {

DataMethod findDataMethod(const QString& name)
{
    static const std::map<QString, DataMethod> methods = {
        {"errorlog", &errorLog},
        {"prj_detailliste", &prjDetailliste},
        {"ba_detailliste", &baDetailliste},
        {"ba_uebersicht", &baUebersicht},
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

} // namespace fondara

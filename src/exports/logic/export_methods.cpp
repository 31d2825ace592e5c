/*
 * Turns the method name stored with a template into the function that writes the workbook, by
 * searching a fixed table.
 */
#include "exports/logic/export_methods.h"

namespace fondara {

ExportMethod findExportMethod(const QString& name)
{
    static const std::pair<const char*, ExportMethod> methods[] = {
        {"awt1v01", awt1v01}, {"awt1v02", awt1v02}, {"awt1v03", awt1v03}, {"awt2v01", awt2v01},
        {"awt3v01", awt3v01}, {"awt3v02", awt3v02}, {"awt3v03", awt3v03}, {"awt3v04", awt3v04},
        {"awt4v01", awt4v01}, {"awt4v02", awt4v02}, {"awt5v01", awt5v01}, {"awt6v01", awt6v01},
        {"awt7v01", awt7v01},
    };
    const QString wanted = name.trimmed();
    for (const auto& [method, run] : methods) {
        // The whole name has to match: " AWT1V01 " finds awt1v01, "awt1" finds nothing and ends in
        // nullptr.
        if (wanted.compare(QLatin1String(method), Qt::CaseInsensitive) == 0)
            return run;
    }
    return nullptr;
}

} // namespace fondara

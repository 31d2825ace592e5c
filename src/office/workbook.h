#pragma once

#include "base/result.h"
#include "office/sheet.h"

#include <list>

namespace fondara {

/// A spreadsheet file in the making:
///
///     Workbook workbook;
///     Sheet& sheet = workbook.addSheet("2026");
///     sheet.set({"K", 11}, 1'200.50_eur);
///     sheet.setSum({"K", 12}, {{"K", 11}, {"K", 11}});
///     const Outcome saved = workbook.save(folder + "/Liste" + Workbook::extension);
class Workbook
{
public:
    static constexpr const char* extension = ".xlsx";
    /// The failure of a writer that cannot start; nothing has been written then.
    static constexpr const char* notStarted = "Fehler bei Erstellung des Exportobjektes!";

    /// The new sheet stands in front of the others, and is the one shown on opening. A name that
    /// spreadsheet programs would refuse, or that is taken, is changed as little as possible.
    Sheet& addSheet(const QString& name);

    /// A file of that name is replaced only when the new one is complete. A workbook without
    /// sheets is saved with an empty one. A writer that cannot start fails with `notStarted`
    /// alone, any other failure with "Fehler beim Speichern der Datei: " and the reason.
    Outcome save(const QString& path) const;

private:
    bool hasSheet(const QString& name) const;

    std::list<Sheet> m_sheets;
};

} // namespace fondara

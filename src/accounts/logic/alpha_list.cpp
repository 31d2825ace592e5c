/*
 * Exports what one profile finances to a workbook file, one sheet per budget year.
 * `excelKpBaliste` prepares the folder, lets `alphaList` build the workbook and then saves it, so
 * nothing is written under the file's name before the sheets are complete. `alphaList` walks the
 * profile's year rows, gathers an `AccountYear` through `readYear` and passes it to
 * `writeAlphaSheet`.
 */
#include "accounts/logic/alpha_list.h"

#include "accounts/logic/alpha_sheet.h"
#include "accounts/tables/budget_year.h"
#include "accounts/tables/section_list.h"
#include "desktop/files.h"
#include "office/workbook.h"
#include "shell/logic/file_operations.h"

namespace fondara {

using namespace db;

namespace {

/// Nothing for a year without sections.
std::optional<AccountYear> readYear(Store& store, int jahr, int kpId, Money budget)
{
    // One selection serves the three views, so sections, positions and profiles belong to the same
    // profile and year.
    const Selection account{.nKpId = kpId, .pnAktJahr = jahr};
    std::vector<Row> sections = store.rows(kp_ba_list, account);
    if (sections.empty())
        return std::nullopt;
    return AccountYear{.jahr = jahr,
                       .kpId = kpId,
                       .budget = budget,
                       .sections = std::move(sections),
                       .positions = store.rows(hhj_fppliste, account),
                       .profiles = store.rows(kp_ktosum, account)};
}

/// The file's name is data, so only the words around it are translated.
QString aboutFile(App& app, const QString& file, const QString& words)
{
    return app.getMsg("Datei:") + ' ' + file + ' ' + app.getMsg(words);
}

Workbook alphaList(App& app, int kpId, const QString& file)
{
    Store& store = app.data();
    const MonumentMarks monuments(store);
    const auto showRow = [&](int row) {
        app.dialogs().progress(aboutFile(app, file, "wird erstellt, Zeile") + ' '
                               + QString::number(row));
    };

    Workbook workbook;
    // The order by year is also the order of the sheets.
    const Select years = from(hhj_fma).where(hhj_fma.kp_id == kpId).orderBy({hhj_fma.hhj_id});
    for (const auto& [jahr, budget] : store.list(years, hhj_fma.hhj_id, hhj_fma.budget)) {
        app.dialogs().progress(app.getMsg("Datenexport zum HHJ") + ' ' + QString::number(jahr));
        // A year row without sections adds no sheet.
        if (const auto year = readYear(store, jahr, kpId, budget))
            writeAlphaSheet(workbook.addSheet(QString::number(jahr)), *year, monuments, showRow);
    }
    return workbook;
}

} // namespace

bool excelKpBaliste(App& app, int kpId, const QString& name)
{
    const QString folder = desktop::folderPath(app.pfad(Pfad::Local) + "Excel-Auswertung");
    if (!succeeded(createDir(app, folder)))
        return false;

    // Folder and name are joined directly, so `folder` must already end in a separator.
    const QString file = folder + konvFileString(name) + Workbook::extension;
    const Outcome saved = alphaList(app, kpId, file).save(file);
    // Comes before the outcome is looked at, so the message of the last row goes away after a
    // failed save too.
    app.dialogs().progress({});
    if (!app.report(saved))
        return false;
    app.dialogs().messageBox(aboutFile(app, file, "wurde erstellt! Weiter mit bel. Taste..."),
                             box::information, app.dialogs().activeCaption());
    return true;
}

} // namespace fondara

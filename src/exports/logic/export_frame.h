#pragma once

// What every workbook of an evaluation shares: its file, its head rows, its styles and its save.

#include "base/result.h"
#include "office/workbook.h"
#include "store/expression.h"
#include "store/row.h"

#include <QDate>
#include <QStringList>

#include <functional>

namespace fondara {

class Store;
struct Selection;

/// What the evaluation run leaves for its workbooks.
struct ExportInput
{
    Store& local; ///< `abfrage` and the side tables of the run
    Store& data;  ///< the group accounts, the profiles and `kplst1v`
    const Selection& selection;
    Row definition; ///< the row of `sysabfragen` that was run
    QString clerk;  ///< `bezeich_sb` of the signed-on user
    QString pcKriterium, pcBezug;
    QStringList paKtoName;   ///< the titles of the group accounts, as the evaluation form has them
    Predicate accountFilter; ///< type 6: the rows of `kplst1v`
    /// The workstation's folder, with a separator at its end. Its export folder is made by the
    /// caller before a method runs.
    QString localFolder;
    QDate today;
    std::function<void(const QString&)> progress = [](const QString&) {};
};

/// "Excel-Auswertung" in the local folder.
QString exportFolderIn(const QString& localFolder);

/// The full name of the workbook: the folder, the prefix and the title as part of a file name.
QString exportFileName(const QString& folder, const QString& prefix, const QString& title);

/// "2020 - 2021", or "2021" for a single year.
QString yearRange(const Row& definition);

enum class HeadRows { Short, WithCriterion };

/// B2 and B4, and B5 and B6 with the criterion; the range B2 to E4 or E6 in `style`.
void writeHeadRows(Sheet& sheet, const ExportInput& input, HeadRows rows, const CellStyle& style);

/// "Exceltransfer,  Zeile 12"
void showRow(const ExportInput& input, int row);

/// Saves under `prefix` and the title in the export folder. A file of that name is replaced only
/// when the new one is complete. The result is the notice for the clerk; a writer that cannot
/// start fails with `Workbook::notStarted` alone, a failed save with the notice that says so.
Result<QString> saveExport(const Workbook& workbook, const ExportInput& input,
                           const QString& prefix);

/// "0,00" rounded to cents.
inline const char* const euroFormat = "##,###,##0.00 €";
inline const char* const percentFormat = "##0.00 %";

inline constexpr CellLine orangeThin{Stroke::Thin, rgb::orange};
inline constexpr CellLine orangeDashed{Stroke::Dashed, rgb::orange};
inline constexpr CellLine orangeMedium{Stroke::Medium, rgb::orange};

namespace styles {
inline constexpr CellStyle BlattTitel{.size = 8, .bold = true, .colour = rgb::blue};
inline constexpr CellStyle BezugTitel{.size = 8, .bold = true};
inline constexpr CellStyle SpWerte{.size = 8};
} // namespace styles

} // namespace fondara

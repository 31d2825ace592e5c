/*
 * Builds the parts that evaluation workbooks have in common: the target path, the head rows of a
 * sheet, the progress text and the closing save. The head takes its texts from the definition row
 * in ExportInput, and the save derives the file name from the title in that same row. Success and
 * failure both come back as text for the clerk, which ExportForm::execute() shows as it is.
 */
#include "exports/logic/export_frame.h"

#include "base/german.h"
#include "evaluations/tables/definitions.h"
#include "shell/logic/file_operations.h"

#include <QDir>

namespace fondara {

using db::sysabfragen;

QString exportFolderIn(const QString& localFolder)
{
    return localFolder + "Excel-Auswertung";
}

QString exportFileName(const QString& folder, const QString& prefix, const QString& title)
{
    return QDir(folder).filePath(prefix + konvFileString(title) + Workbook::extension);
}

QString yearRange(const Row& definition)
{
    const int first = definition[sysabfragen.jahr1];
    const int last = definition[sysabfragen.jahr2];
    // A second year that is not later than the first counts as a single year, so 2021 with 0 gives
    // "2021".
    return last > first ? QString("%1 - %2").arg(first).arg(last) : QString::number(first);
}

void writeHeadRows(Sheet& sheet, const ExportInput& input, HeadRows rows, const CellStyle& style)
{
    const Row& definition = input.definition;
    const QString head = definition[sysabfragen.repkopf];
    sheet.set({"B", 2}, "Titel: " + (head.isEmpty() ? definition[sysabfragen.titel] : head));
    sheet.set({"B", 4}, "Zeitraum HHJ: " + yearRange(definition) + ",   Zeitraum: "
                            + german::format(definition[sysabfragen.azrvon]) + " - "
                            + german::format(definition[sysabfragen.azrbis]) + ",   erstellt am: "
                            + german::format(input.today) + ",    " + input.clerk);
    int last = 4;
    if (rows == HeadRows::WithCriterion) {
        sheet.set({"B", 5}, "Kriterium: " + input.pcKriterium);
        sheet.set({"B", 6}, "Bezug: " + input.pcBezug);
        last = 6;
    }
    sheet.setStyle({{"B", 2}, {"E", last}}, style);
}

void showRow(const ExportInput& input, int row)
{
    input.progress("Exceltransfer,  Zeile " + QString::number(row));
}

Result<QString> saveExport(const Workbook& workbook, const ExportInput& input,
                           const QString& prefix)
{
    const QString path = exportFileName(exportFolderIn(input.localFolder), prefix,
                                        input.definition[sysabfragen.titel]);
    input.progress({});
    const Outcome saved = workbook.save(path);
    // Passed on unchanged, because ExportForm::execute() compares the text with notStarted to
    // choose the message box.
    if (!saved && saved.message() == Workbook::notStarted)
        return saved.failure();
    // section() drops the first line of the message and keeps the rest: "A\nB" adds "B", a single
    // line adds nothing.
    if (!saved)
        return refuse("Fehler beim Speichern der Datei: " + QDir::toNativeSeparators(path)
                      + "\nBitte manuell speichern!\n" + saved.message().section('\n', 1));
    return "Datei: " + QDir::toNativeSeparators(path) + " wurde erstellt! Weiter mit bel. Taste...";
}

} // namespace fondara

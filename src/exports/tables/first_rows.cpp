/*
 * Fills the template table with its initial rows from a fixed list. The insert does not look for
 * rows that are already there, so a second call would add the list again.
 */
#include "exports/tables/first_rows.h"

#include "exports/tables/templates.h"
#include "store/store.h"

namespace fondara {

using db::export_;

void addExportsRows(Store& store)
{
    struct Template
    {
        // Goes into export_.id, by which ExportForm filters its templates; the key of the row is
        // lfdnr.
        int type;
        const char* title;
        // Has to be a name that findExportMethod() knows, otherwise ExportForm::execute() ends
        // without a workbook.
        const char* method;
        bool isStandard;
    };
    const Template templates[] = {
        {1, "Matrix mit allen Gruppenkonten", "awt1v01", false},
        {1, "Matrix mit den bebuchten Gruppenkonten", "awt1v02", true},
        {1, "Matrix mit aufgeteilten Konten", "awt1v03", false},
        {2, "Fälle und Summen je Kriterium", "awt2v01", true},
        {3, "Alphaliste mit Gruppenkonten", "awt3v01", true},
        {3, "Alphaliste mit Kontenprofilen", "awt3v02", false},
        {3, "Alphaliste mit Kontensummen", "awt3v03", false},
        {3, "Alphaliste mit Kontensummen je Jahr", "awt3v04", false},
        {4, "Projektliste je Sachbearbeiter", "awt4v01", true},
        {4, "Summen je Sachbearbeiter, Jahr und Konto", "awt4v02", false},
        {5, "Projektliste mit Konten", "awt5v01", true},
        {6, "Finanzierungskonten je Gruppenkonto", "awt6v01", true},
        {7, "Bauabschnitte je Konto und Jahr", "awt7v01", true},
    };
    for (const Template& row : templates)
        store.insert(export_, {{export_.id, row.type},
                               {export_.titel, QString(row.title)},
                               {export_.methode, QString(row.method)},
                               {export_.standard, row.isStandard}});
}

} // namespace fondara

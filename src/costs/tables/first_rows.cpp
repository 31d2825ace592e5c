/*
 * Adds the report catalog's row that ties report id 28 to its layout file and data method.
 */
#include "costs/tables/first_rows.h"

#include "evaluations/tables/reports.h"

namespace fondara {

void addCostsRows(Store& store)
{
    using db::applreps;
    // Id and file name repeat `statementReportId` and `statementLayoutFile`; change them together.
    store.insert(applreps, {{applreps.rep_id, 28},
                            {applreps.rep_titel, QString("Kostenfeststellung")},
                            {applreps.rep_file, QString("KF.FRX")},
                            {applreps.rep_art, Berichtsart::Bericht},
                            {applreps.rep_methode, QString("kf")},
                            {applreps.rep_sta, true}});
}

} // namespace fondara

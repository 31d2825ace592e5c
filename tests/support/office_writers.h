#pragma once

// Each of the office's writers, writing a small file of its kind: for the tests of what may be
// in a writer's way, a full disk or what somebody placed at its name.

#include "office/letter.h"
#include "office/letter_package.h"
#include "office/report/layout_file.h"
#include "office/report/output.h"
#include "office/report/report_run.h"
#include "office/workbook.h"

#include <functional>

namespace fondara {

struct OfficeWriter
{
    const char* name; ///< of the file that it writes
    std::function<Outcome(const QString& file)> save;
};

inline std::vector<OfficeWriter> officeWriters()
{
    return {
        {"Liste.xlsx",
         [](const QString& file) {
             Workbook workbook;
             workbook.addSheet("Auswertung").set({"A", 1}, "neu");
             return workbook.save(file);
         }},
        {"Bericht.pdf",
         [](const QString& file) {
             report::PrintData data;
             data.set("pdDate", QDate(2026, 12, 29));
             data.set("pcDruckInfo", QString());
             const report::Layout layout = report::defaultLayout("Neu", {});
             report::ReportRun run(layout, data);
             const Result<int> pages = report::writePdf(run, file);
             return pages ? Outcome() : pages.failure();
         }},
        {"BERICHT.FRX",
         [](const QString& file) {
             return report::writeLayout(report::defaultLayout("Neu", {}), file);
         }},
        {"Brief.docx",
         [](const QString& file) {
             return writePackage(file, {{"word/document.xml", QByteArray(9000, 'x')}});
         }},
    };
}

} // namespace fondara

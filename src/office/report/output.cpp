/*
 * Sends the pages of a ReportRun to a PDF file or a printer. Both ways set the same paper through
 * pageLayoutOf and paint through paintedAll, whose result has to be read in two steps: first
 * whether it is a refusal, then whether the count is negative, which means that the device failed.
 */
#include "office/report/output.h"

#include "desktop/save_file.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace fondara::report {

namespace {

// A4 is fixed here as it is in PageSetup::width() and height(); the two must change together.
QPageLayout pageLayoutOf(const ReportRun& run)
{
    return QPageLayout(QPageSize(QPageSize::A4),
                       run.layout().page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

/// A layout whose expression fails on the way is refused with the fault.
Result<int> paintedAll(ReportRun& run, QPaintDevice& device,
                       const std::function<void()>& abandon = {})
{
    // layOut throws a LayoutError as well when heads and foot leave no room for rows.
    try {
        return paintAll(run, device, abandon);
    } catch (const LayoutError& error) {
        return refuse(QString::fromStdString(error.what()));
    }
}

} // namespace

Result<int> writePdf(ReportRun& run, const QString& path)
{
    desktop::SaveFile file(path);
    if (!file.open())
        return refuse("Die Datei " + QDir::toNativeSeparators(path)
                      + " kann nicht geschrieben werden: " + file.errorString());
    Result<int> pages = 0;
    {
        // The block ends the writer's life before commit(), as it writes into the file's device.
        QPdfWriter writer(&file.device());
        writer.setResolution(600);
        writer.setTitle(run.layout().title);
        writer.setCreator("Fondara");
        writer.setPageLayout(pageLayoutOf(run));
        pages = paintedAll(run, writer);
    }
    // Leaving without commit() keeps a file already at that path.
    if (!pages)
        return pages; // the file is not written
    if (*pages < 0)
        return refuse("Die Datei " + QDir::toNativeSeparators(path)
                      + " kann nicht beschrieben werden.");
    if (const std::optional<QString> failure = file.commit())
        return refuse("Die Datei " + QDir::toNativeSeparators(path)
                      + " konnte nicht gespeichert werden: " + *failure);
    return pages;
}

void preparePrinter(const ReportRun& run, QPrinter& printer)
{
    // Puts the origin at the paper's corner, from where layOut measures the margins.
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(run));
    if (printer.docName().isEmpty())
        printer.setDocName(run.layout().title);
}

Result<int> print(ReportRun& run, QPrinter& printer)
{
    preparePrinter(run, printer);
    if (!printer.isValid())
        return refuse("Der Drucker ist nicht bereit!");
    // Pages already sent are taken back, where the printer can.
    const Result<int> pages = paintedAll(run, printer, [&printer] { printer.abort(); });
    if (!pages)
        return pages;
    // The state is checked even after a good count, since the printer can report an error of its
    // own.
    if (*pages < 0 || printer.printerState() == QPrinter::Error)
        return refuse("Der Drucker hat den Auftrag nicht angenommen.");
    return pages;
}

} // namespace fondara::report

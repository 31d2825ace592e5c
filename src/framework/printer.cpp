#include "framework/printer.h"

#include "framework/desk.h"

#include <QPageSetupDialog>
#include <QPrinter>

namespace fondara {

namespace {

/// Made on first use, since asking the system for its printers can take seconds.
struct PrinterHolder : QObject
{
    explicit PrinterHolder(Desk& desk) : QObject(&desk)
    {
        setObjectName("printer");
        printer.setPageSize(QPageSize(QPageSize::A4));
    }

    QPrinter printer{QPrinter::HighResolution};
};

} // namespace

QPrinter& printerOf(Desk& desk)
{
    auto* holder = dynamic_cast<PrinterHolder*>(
        desk.findChild<QObject*>("printer", Qt::FindDirectChildrenOnly));
    return (holder ? holder : new PrinterHolder(desk))->printer;
}

void showPageSetup(Desk& desk)
{
    QPageSetupDialog(&printerOf(desk), &desk).exec();
}

} // namespace fondara

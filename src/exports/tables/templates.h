#pragma once

#include "store/select.h"

namespace fondara::db {

/// The workbooks that an evaluation type offers.
struct Export : Table
{
    Export() : Table("export") {}
    Column<int> lfdnr = key("lfdnr");
    Column<int> id = integer("id"); ///< evaluation type 1 to 7
    Column<QString> titel = text("titel", 50);
    Column<QString> methode = text("methode", 30); ///< names the export, "awt1v01"; never run
    Column<bool> standard = flag("standard");
    Column<bool> gesperrt = flag("gesperrt");
    Column<QString> info = memo("info");
};
extern const Export export_;

struct Exportv : View
{
    Exportv() : View("exportv", export_) {}
    Order order() const override { return {export_.id, export_.lfdnr}; }
};
extern const Exportv exportv;

} // namespace fondara::db

#pragma once

#include "store/select.h"

namespace fondara {

/// A row without a layout prints as a report.
enum class Berichtsart { Keine = 0, Bericht = 1, Etikett = 2 };

enum class Diagrammart { Saeulen = 0, Balken = 1, Linien = 2, Kreis = 3 };

} // namespace fondara

namespace fondara::db {

/// The report catalog: the layouts that the print form offers for a window's report id.
struct Applreps : Table
{
    Applreps() : Table("applreps") {}
    Column<int> lfdnr = key("lfdnr");
    Column<int> rep_id = integer("rep_id");
    Column<QString> rep_titel = text("rep_titel", 50);
    Column<QString> rep_file = text("rep_file", 25); ///< layout in the report folder
    Column<Berichtsart> rep_art = integer<Berichtsart>("rep_art");
    Column<QString> rep_sumfile = text("rep_sumfile", 25); ///< layout printed after the first
    Column<QString> rep_methode = text("rep_methode", 30); ///< what prepares the data
    Column<bool> rep_sta = flag("rep_sta");                ///< preselected for its id
    Column<bool> rep_gesp = flag("rep_gesp");              ///< locked; shown only
    Column<bool> rep_filt = flag("rep_filt");              ///< shown only
    Column<QString> rep_info = memo("rep_info");
};
extern const Applreps applreps;

struct Applrepsv : View
{
    Applrepsv() : View("applrepsv", applreps) {}
    Order order() const override { return {applreps.rep_id}; }
};
extern const Applrepsv applrepsv;

/// The charts of the evaluations and of the project list.
struct Graph : Table
{
    Graph() : Table("graph") {}
    Column<int> lfdnr = key("lfdnr");
    Column<int> graphid = integer("graphid").withIndex();
    Column<int> repid = integer("repid"); ///< report id for printing it; 0 for none
    Column<QString> titel = text("titel", 100);
    Column<Diagrammart> art = integer<Diagrammart>("art");
    Column<QString> msgraph = memo("msgraph");   ///< the data sheet shown last, tab-separated
    Column<QString> farben = text("farben", 20); ///< the name of its colours
};
extern const Graph graph;

} // namespace fondara::db

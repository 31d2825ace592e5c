#pragma once

#include "shell/logic/app.h"

namespace fondara {

/// What a catalog row names in `rep_methode`: it prepares the rows that the layout prints, from
/// the cursors that the calling windows have open, and leaves selected the one that it prints.
using DataMethod = void (*)(App&);

/// By name, in any letter case and with blanks around it; null for a name it does not know.
DataMethod findDataMethod(const QString& name);

/// When the print form closes: the statement's printout goes, the other prepared tables stay.
void closeTabs(App& app);

/// Filters the error log to the error whose row is current, and selects it. The filter stays.
void errorLog(App& app);

/// Orders the evaluation result `abfrage` by its second group text, for the layout that prints it
/// so; its sum rows stay at its end. The cursor that was selected stays selected.
void alpha02(App& app);

/// Selects the sums `abfrgsum` of the last evaluation of type 4.
void abfrgsum01(App& app);

/// Selects the inventory of the part that the inventory window shows: a room, a storey, or a
/// body or the object. That window keeps only this one of the three open. Without that window it
/// opens the inventory of the whole object.
void inventoryOfPart(App& app);

/// The views of the current object that a layout of the object form and of the inventory may
/// print from either window: the object, its cost estimate and its inventory.
const std::vector<const Relation*>& objectPrintouts();

/// Opens such a view, read for the current object and selected, where no window has it open.
/// What it opens belongs to the printout, and the print form closes it again.
Cursor& openObjectPrintout(App& app, const Relation& view);

} // namespace fondara

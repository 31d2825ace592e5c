#pragma once

// What the options window holds only while it is open.

#include "shell/logic/app.h"

namespace fondara {

namespace db {

/// The programs with which this workstation opens each standard file type.
struct ExtProgList : WorkTable
{
    ExtProgList() : WorkTable("paextprog") {}
    Column<int> lfdnr = integer("lfdnr");
    Column<QString> typ = text("typ", 5);             ///< two blanks and the type in upper case
    Column<QString> programm = text("programm", 260); ///< or "Nur als Test"
};
extern const ExtProgList extproglist;

} // namespace db

/// One row for each standard file type, or one empty row when there is none.
std::vector<Row> programRows(App& app);
/// Writes the list into the workstation's row.
void storePrograms(App& app, const std::vector<Row>& rows);

} // namespace fondara

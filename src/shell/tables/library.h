#pragma once

#include "store/select.h"

namespace fondara::db {

/// What every lookup library has.
struct LibraryTable : Table
{
    explicit LibraryTable(const char* name) : Table(name) {}
    Column<int> lfdnr = key("lfdnr");
    Column<QString> titel = text("titel", 100);
    Column<QString> info = memo("info");
};

/// A whole lookup library by title, with a mark for choosing rows.
struct LibraryView : View
{
    LibraryView(const char* name, const LibraryTable& table) : View(name, table), m_table(table) {}
    Column<bool> marker = work<bool>("marker");

    Order order() const override { return {m_table.titel}; }

private:
    const LibraryTable& m_table;
};

} // namespace fondara::db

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

/// A whole lookup library, by title unless it names an order, with a mark for choosing rows.
struct LibraryView : View
{
    LibraryView(const char* name, const LibraryTable& table, Order order = {})
        : View(name, table)
        , m_table(table)
        , m_order(std::move(order))
    {}
    Column<bool> marker = work<bool>("marker");

    const LibraryTable& table() const { return m_table; }
    Order order() const override { return m_order.empty() ? Order{m_table.titel} : m_order; }

private:
    const LibraryTable& m_table;
    Order m_order;
};

} // namespace fondara::db

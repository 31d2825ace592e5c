#pragma once

#include "shell/tables/library.h"

namespace fondara::db {

/// Clerks ("Sachbearbeiter").
struct Sachbear : Table
{
    Sachbear() : Table("sachbear") {}
    Column<int> lfdnr = key("lfdnr");
    Column<QString> bezeich_sb = text("bezeich_sb", 30); ///< surname
    Column<QString> cvorname = text("cvorname", 30);
    Column<QString> info = memo("info");
    Column<bool> fat = flag("fat"); ///< technical clerk
    Column<bool> fit = flag("fit"); ///< financial clerk
    Column<QString> telefon = text("telefon", 30);
    Column<QString> mobil = text("mobil", 30);
    Column<QString> email = text("email", 100);
    Column<QString> fax = text("fax", 30);
};
extern const Sachbear sachbear;

/// Clerks by name: all, or those who have the flag `only`.
struct ClerkView : View
{
    explicit ClerkView(const char* name, const Column<bool>* only = nullptr)
        : View(name, sachbear)
        , m_only(only)
    {}
    Column<bool> marker = work<bool>("marker");

    Select rows(const Selection&) const override;
    Order order() const override { return {sachbear.bezeich_sb, sachbear.cvorname}; }

private:
    const Column<bool>* m_only;
};
extern const ClerkView sachbearv;
extern const ClerkView fatsbv; ///< the technical clerks
extern const ClerkView fitsbv; ///< the financial clerks

/// Departments.
struct Abteilung : LibraryTable
{
    Abteilung() : LibraryTable("abteilung") {}
    Column<int> abtlt_id = integer("abtlt_id"); ///< the clerk who heads it
};
extern const Abteilung abteilung;
extern const LibraryView abteilungv;

} // namespace fondara::db

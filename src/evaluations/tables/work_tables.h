#pragma once

// The side tables that evaluation runs leave in the local store for printing, charts and exports.
// Each run of its type makes them anew.

#include "store/select.h"

namespace fondara::db {

/// Type 1: the amounts of the group accounts that are split by account profile.
struct Awt1ktodtls : Table
{
    Awt1ktodtls() : Table("awt1ktodtls", Place::Local) {}
    Column<int> lfdnr = key("lfdnr");
    Column<int> grp1 = integer("grp1"); ///< criterion group
    Column<int> grp2 = integer("grp2"); ///< reference
    Column<int> fmag_id = integer("fmag_id");
    Column<int> fma_id = integer("fma_id");
    Column<Money> betrag = money("betrag");
};
extern const Awt1ktodtls awt1ktodtls;

/// Types 3 and 7: sums per budget year and account profile.
struct AccountYearSums : Table
{
    explicit AccountYearSums(const char* name) : Table(name, Place::Local) {}
    Column<int> lfdnr = key("lfdnr");
    Column<int> hhj = integer("hhj");
    Column<int> kp = integer("kp");
    Column<QString> fmag = text("fmag", 40);
    Column<QString> fma = text("fma", 40);
    Column<Money> betrag1 = money("betrag1"); ///< approved or reserved, less corrections
    Column<Money> betrag2 = money("betrag2"); ///< paid
    Column<Money> betrag3 = money("betrag3");
    Column<int> fmagid = integer("fmagid");

    Order order() const override { return {bytewise(fmag), hhj, bytewise(fma)}; }
};
extern const AccountYearSums asumawt3;
extern const AccountYearSums asumawt7;

/// Type 3: per section and account profile.
struct Sumuk : Table
{
    Sumuk() : Table("sumuk", Place::Local) {}
    Column<int> lfdnr = key("lfdnr");
    Column<int> ba = integer("ba");
    Column<int> kp = integer("kp");
    Column<Money> betrag1 = money("betrag1");
    Column<Money> betrag2 = money("betrag2");

    Order order() const override { return {ba, kp}; }
};
extern const Sumuk sumuk;

/// Type 4: sums per clerk, budget year and account profile.
struct Abfrgsum : Table
{
    Abfrgsum() : Table("abfrgsum", Place::Local) { takesValuesUnchecked(); }
    Column<int> lfdnr = key("lfdnr");
    Column<QString> kriterium = text("kriterium", 50); ///< the clerk's name
    Column<QString> hhj = text("hhj", 50);             ///< "Hhj 2026:"
    Column<int> kpid = integer("kpid");
    Column<QString> fmag = text("fmag", 50);
    Column<QString> fma = text("fma", 50);
    Column<int> kritid = integer("kritid"); ///< the clerk
    Column<Money> btrg1 = money("btrg1");
    Column<Money> btrg2 = money("btrg2");
    Column<Money> btrg3 = money("btrg3");
    Column<Money> btrg4 = money("btrg4");
};
extern const Abfrgsum abfrgsum;

} // namespace fondara::db

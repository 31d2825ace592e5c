#pragma once

// What holds for the whole installation, and the remembered window sizes.

#include "store/select.h"

namespace fondara::db {

/// The system parameters. Only the first row counts.
struct Sysparam : Table
{
    Sysparam() : Table("sysparam") {}
    Column<int> lfdnr = key("lfdnr");
    Column<QString> mandant1 = text("mandant1", 30);
    Column<QString> mandant2 = text("mandant2", 30);
    Column<QString> strasse = text("strasse", 30);
    Column<QString> plz = text("plz", 10);
    Column<QString> bula = text("bula", 25);
    Column<QString> ort = text("ort", 30);
    Column<QString> tel = text("tel", 20);
    Column<QDate> gjv = date("gjv"); ///< business year from
    Column<QDate> gjb = date("gjb"); ///< business year to
    Column<int> whg_id = integer("whg_id");
    Column<int> sprach_id = integer("sprach_id");
    Column<QString> staext = text("staext", 50);      ///< file types: "pdf;doc;xls"
    Column<int> refresh_max = integer("refresh_max"); ///< seconds
    Column<int> id_min = integer("id_min");
    Column<int> id_max = integer("id_max");
    Column<bool> proter = flag("proter");     ///< invoices are recorded; implies `protkgrp`
    Column<bool> protkgrp = flag("protkgrp"); ///< a section's costs are the sum of its positions
};
extern const Sysparam sysparam;

/// Currencies.
struct Waehrung : Table
{
    Waehrung() : Table("waehrung") {}
    Column<int> lfdnr = key("lfdnr");
    Column<QString> whgkz = text("whgkz", 5);
    Column<Decimal> ankauf = decimal("ankauf", 5);
    Column<Decimal> verkauf = decimal("verkauf", 5);
    Column<Decimal> ufaktor = decimal("ufaktor", 5); ///< conversion factor
};
extern const Waehrung waehrung;

struct Waehrungv : View
{
    Waehrungv() : View("waehrungv", waehrung) {}
    Order order() const override { return {waehrung.whgkz}; }
};
extern const Waehrungv waehrungv;

/// By how much prices rose in a year.
struct Preisfaktor : Table
{
    Preisfaktor() : Table("preisfaktor") {}
    Column<int> lfdnr = key("lfdnr");
    Column<int> jahr = integer("jahr");
    Column<Decimal> faktor = decimal("faktor", 4);
};
extern const Preisfaktor preisfaktor;

/// Named counters.
struct Setup : Table
{
    Setup() : Table("setup") {}
    Column<int> lfdnr = key("lfdnr");
    Column<QString> tablename = text("tablename", 50);
    Column<int> value = integer("value"); ///< the last number given out
};
extern const Setup setup;

/// Where a user last left a window.
struct Frmlayout : Table
{
    Frmlayout() : Table("frmlayout") { index({&userid, &formular}); }
    Column<int> lfdnr = key("lfdnr");
    Column<int> userid = integer("userid");
    Column<QString> formular = text("formular", 25);
    Column<int> height = integer("height");
    Column<int> left = integer("left");
    Column<int> top = integer("top");
    Column<int> width = integer("width");
};
extern const Frmlayout frmlayout;

enum class TransferKind { None = 0, Network = 1, DialUp = 2 };

/// Mobile transfer stations. They are only listed.
struct Aptransf : Table
{
    Aptransf() : Table("aptransf") {}
    Column<int> lfdnr = key("lfdnr");
    Column<QString> da_user = text("da_user", 30);
    Column<QString> da_info = text("da_info", 50);
    Column<TransferKind> da_art = integer<TransferKind>("da_art");
    Column<int> da_status = integer("da_status");
    Column<int> da_aktion = integer("da_aktion");
    Column<int> da_pos = integer("da_pos");
    Column<int> da_id = integer("da_id");
    Column<int> da_altsv = integer("da_altsv");
    Column<int> da_idmin = integer("da_idmin");
    Column<int> da_idmax = integer("da_idmax");
    Column<bool> da_mitdats = flag("da_mitdats");
    Column<bool> da_mitobj = flag("da_mitobj");
};
extern const Aptransf aptransf;

struct Aptransfv : View
{
    Aptransfv() : View("aptransfv", aptransf) {}
};
extern const Aptransfv aptransfv;

} // namespace fondara::db

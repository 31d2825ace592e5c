#pragma once

#include "objects/tables/structure.h"

namespace fondara::db {

struct Adressen : Table
{
    Adressen() : Table("adressen") {}
    Column<int> lfdnr = key("lfdnr");
    Column<QString> titel = text("titel", 50); ///< search term
    Column<QString> adresse1 = text("adresse1", 50);
    Column<QString> adresse2 = text("adresse2", 50);
    Column<QString> adresse3 = text("adresse3", 50);
    Column<QString> strasse = text("strasse", 50);
    Column<QString> plz = text("plz", 10);
    Column<QString> ort = text("ort", 50);
    Column<QString> plzp = text("plzp", 10); ///< postcode of the post-office box
    Column<QString> postfach = text("postfach", 20);
    Column<QString> anrede = text("anrede", 50);
    Column<QString> telefon1 = text("telefon1", 30);
    Column<QString> telefon2 = text("telefon2", 30);
    Column<QString> telefon3 = text("telefon3", 30);
    Column<QString> fax = text("fax", 30);
    Column<QString> email = text("email", 50);
    Column<QString> internet = text("internet", 50);
    Column<QString> info = memo("info");
    Column<QString> anschrift = memo("anschrift"); ///< the address as it stands in a letter
    Column<bool> auto_ = flag("auto");             ///< `anschrift` follows the fields above
    Column<QDate> datum = date("datum").initiallyNow();
};
extern const Adressen adressen;

struct Adressenv : View
{
    Adressenv() : View("adressenv", adressen) {}
    Column<bool> marker = work<bool>("marker");

    Order order() const override { return {adressen.titel, adressen.adresse1}; }
};
extern const Adressenv adressenv;

/// Links of an address to a record of some level.
struct VkAdressen : Table
{
    VkAdressen() : Table("vk_adressen") { index({&vk_ebene, &vk_id}); }
    Column<int> lfdnr = key("lfdnr");
    Column<int> adress_id = integer("adress_id").withIndex();
    Column<Strukturebene> vk_ebene = integer<Strukturebene>("vk_ebene");
    Column<int> vk_id = integer("vk_id");   ///< key of the record at that level
    Column<int> obj_id = integer("obj_id"); ///< the object that was current; it owns nothing
};
extern const VkAdressen vk_adressen;

struct VkAdrsv : View
{
    VkAdrsv() : View("vk_adrsv", vk_adressen) {}
};
extern const VkAdrsv vk_adrsv;

} // namespace fondara::db

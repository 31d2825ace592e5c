#pragma once

// Files and plans that are linked to a record of any table.

#include "shell/tables/libraries.h"

namespace fondara {

/// The keys of `lib_aart` that the archive treats in a way of their own.
enum class ArchiveKind { Documents = 1, Pictures = 2, Plans = 3, Scans = 5 };

} // namespace fondara

namespace fondara::db {

struct Archiv : Table
{
    Archiv() : Table("archiv") { index({&vktab, &vk_id}); }
    Column<int> lfdnr = key("lfdnr");
    Column<int> vk_id = integer("vk_id");      ///< the linked record
    Column<QString> vktab = text("vktab", 30); ///< its alias, in upper case
    Column<int> aart_id = integer("aart_id");  ///< lib_aart
    Column<int> aort_id = integer("aort_id");  ///< archivort
    Column<int> av4_id = integer("av4_id");    ///< lib_plart
    Column<int> aord_id = integer("aord_id");  ///< sysordner
    Column<QString> titel = text("titel", 50);
    Column<QString> info = memo("info");
    Column<QString> archivnr = text("archivnr", 10);
    Column<QString> gruppe = text("gruppe", 10);
    Column<QString> datei = memo("datei");           ///< full path
    Column<Decimal> groesse = decimal("groesse", 0); ///< bytes, which may be more than an int holds
    Column<QDate> geaendert = date("geändert");      ///< of the file
    Column<QString> zeit = text("zeit", 8);

    // Only for plans.
    Column<QDate> erstellt = date("erstellt");
    Column<QDate> dav3 = date("dav3");
    Column<QString> cav1 = text("cav1", 10); ///< cav1 to cav5 are scales, "1:100"
    Column<QString> cav2 = text("cav2", 10);
    Column<QString> cav3 = text("cav3", 10);
    Column<QString> cav4 = text("cav4", 10);
    Column<QString> cav5 = text("cav5", 10);
    Column<QString> cav6 = text("cav6", 50);
    Column<QString> cav7 = text("cav7", 25);
    Column<int> nav1 = integer("nav1");
    Column<int> nav2 = integer("nav2");
    Column<int> nav3 = integer("nav3");
    const Column<int>& planart = av4_id;
    const Column<QDate>& planGeaendert = dav3;
    const Column<QString>& verfasser = cav6;
    const Column<QString>& plannummer = cav7;
    const Column<int>& format = nav1; ///< 1 to 14
    const Column<int>& breite = nav2; ///< millimetres
    const Column<int>& hoehe = nav3;
};
extern const Archiv archiv;

/// The entries of the record `nArchivVK` of `cArchivVK`.
struct Archivv : View
{
    Archivv() : View("archivv", archiv) {}
    Select rows(const Selection& selection) const override;
};
extern const Archivv archivv;

extern const LibraryTable archivort; ///< where the paper is kept
extern const LibraryView archivortv;

/// Main folders below the archive path.
struct Sysordner : LibraryTable
{
    Sysordner() : LibraryTable("sysordner") {}
    Column<QString> ordner = text("ordner", 50);
};
extern const Sysordner sysordner;
extern const LibraryView sysordnerv;

struct Images : Table
{
    Images() : Table("images") {}
    Column<int> lfdnr = key("lfdnr");
    Column<QString> titel = text("titel", 100);
    Column<QString> imgfile = memo("imgfile");
    Column<QString> thumb = memo("thumb");  ///< a JPEG, in Base64
    Column<bool> vkerror = flag("vkerror"); ///< the file is missing
    Column<int> breite = integer("breite"); ///< pixels
    Column<int> hoehe = integer("hoehe");
    Column<int> dpih = integer("dpih");
    Column<int> dpiv = integer("dpiv");
    Column<QString> suchbegriff1 = text("suchbegriff1", 50);
    Column<QDateTime> datumzeit = dateTime("datumzeit"); ///< when it was first measured
    Column<QDateTime> filedz = dateTime("filedz");       ///< when the file was last written
    Column<int> groesse = integer("groesse");            ///< thousands of bytes
    Column<int> e2_id = integer("e2_id");                ///< e2_id to e5_id place it in the themes
    Column<int> e3_id = integer("e3_id");
    Column<int> e4_id = integer("e4_id");
    Column<int> e5_id = integer("e5_id");
    Column<QString> sw = memo("sw");           ///< keys of its keywords, one after another
    Column<QString> swliste = memo("swliste"); ///< their texts, each in angle brackets
    const Column<QString>& pixelformat = suchbegriff1;
};
extern const Images images;

struct Imagesv : View
{
    Imagesv() : View("imagesv", images) {}
};
extern const Imagesv imagesv;

} // namespace fondara::db

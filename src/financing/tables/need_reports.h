#pragma once

#include "financing/tables/plans.h"

namespace fondara::db {

/// The need report ("Bedarfsmeldung") of a plan.
struct BmKopf : Table
{
    BmKopf() : Table("bm_kopf") {}
    Column<int> lfdnr = key("lfdnr");
    Column<int> fp_id = integer("fp_id").ownedBy(fiplakopf);
    Column<int> ba_id = integer("ba_id");
    Column<int> abt_id = integer("abt_id"); ///< department
    Column<QDate> datum1 = date("datum1");
    Column<QDate> datum2 = date("datum2");
    Column<Money> betrag1 = money("betrag1");
    Column<bool> ftg = flag("ftg");                ///< with technical approval
    Column<QString> bm_ftnr = text("bm_ftnr", 30); ///< the number of that approval
    Column<QString> bm_hz = text("bm_hz", 30);     ///< reference ("Handzeichen")
    Column<QString> info = memo("info");

    const Column<QDate>& gemeldetAm = datum1;
    const Column<QDate>& geprueftAm = datum2;
    const Column<Money>& gepruefteKosten = betrag1;
};
extern const BmKopf bm_kopf;

/// The need report of the plan `nFpId`.
struct BmKopfv : View
{
    BmKopfv() : View("bm_kopfv", bm_kopf) {}

    Select rows(const Selection& selection) const override
    {
        return from(bm_kopf).where(bm_kopf.fp_id == selection.nFpId);
    }
};
extern const BmKopfv bm_kopfv;

/// A text block attached to a need report, copied from the text library.
struct BmBatexte : Table
{
    BmBatexte() : Table("bm_batexte") {}
    Column<int> lfdnr = key("lfdnr");
    Column<int> bm_id = integer("bm_id").ownedBy(bm_kopf);
    Column<int> txt_id = integer("txt_id");
    Column<QString> titel = text("titel", 100);
    Column<QString> info = memo("info");
    Column<bool> standard = flag("standard"); ///< can be neither changed nor left out
    Column<bool> marker = flag("marker");     ///< is part of the report
};
extern const BmBatexte bm_batexte;

/// The text blocks of the need report `nBmId`.
struct BmTextev : View
{
    BmTextev() : View("bm_textev", bm_batexte) {}

    Select rows(const Selection& selection) const override
    {
        return from(bm_batexte).where(bm_batexte.bm_id == selection.nBmId);
    }
};
extern const BmTextev bm_textev;

} // namespace fondara::db

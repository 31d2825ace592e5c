#pragma once

// Routing slips and resubmissions.

#include "shell/tables/clerks.h"
#include "shell/tables/libraries.h"
#include "shell/tables/texts.h"

namespace fondara {

enum class DistributionStatus { Unsent = 0, Sent = 1 };

/// The keys of `lib_wvart`.
enum class ResubmissionKind { None = 0, RepaymentRequest = 1 };

} // namespace fondara

namespace fondara::db {

/// The head of a routing slip.
struct DmKopf : Table
{
    DmKopf() : Table("dm_kopf") {}
    Column<int> lfdnr = key("lfdnr");
    Column<QString> titel = text("titel", 100);
    Column<QDateTime> erstellt = dateTime("erstellt").initiallyNow();
    Column<int> abs_id = integer("abs_id").initiallyFrom(&Selection::nSbId).withIndex(); ///< sender
    Column<int> dma_id = integer("dma_id"); ///< lib_dmarten; at first the DistributionTheme
    Column<QString> info = memo("info");
    Column<QDateTime> ausgang = dateTime("ausgang");
    Column<DistributionStatus> status = integer<DistributionStatus>("status");
    Column<QString> empflist = memo("empflist"); ///< "<12><7>": the recipients
    Column<QString> vk_thema = text("vk_thema", 100);
    Column<int> vk_id = integer("vk_id");               ///< the plan or statement it is about
    Column<QString> vk_werte = text("vk_werte", 100);   ///< "object;project;section;statement"
    Column<QString> vk_syntax = text("vk_syntax", 100); ///< names the linked action; never run
};
extern const DmKopf dm_kopf;

struct DmKopfv : View
{
    DmKopfv() : View("dm_kopfv", dm_kopf) {}
    Column<QString> vf = shown("vf", sachbear.bezeich_sb); ///< the sender
    Column<QString> dmart = shown("dmart", lib_dmarten.titel);
    Select rows(const Selection&) const override;
};
extern const DmKopfv dm_kopfv;

/// One recipient of a routing slip.
struct DmVerteiler : Table
{
    DmVerteiler() : Table("dm_verteiler") {}
    Column<int> lfdnr = key("lfdnr");
    Column<int> dm_id = integer("dm_id").ownedBy(dm_kopf);
    Column<int> vertpos = integer("vertpos");
    Column<int> empf_id = integer("empf_id").withIndex();
    Column<int> abs_id = integer("abs_id");         ///< the clerk who put it into the list
    Column<int> aufgabe_id = integer("aufgabe_id"); ///< lib_dmaufg
    Column<QDateTime> eingang = dateTime("eingang");
    Column<QDateTime> angenommen = dateTime("angenommen");
    Column<QDateTime> ausgang = dateTime("ausgang");
    Column<bool> stop = flag("stop");            ///< the slip waits here until it is passed on
    Column<QString> info = memo("info");         ///< for the recipient
    Column<QString> empfinfo = memo("empfinfo"); ///< for the sender
    Column<bool> zusatz = flag("zusatz");        ///< added later
    const Column<int>& sb_id = empf_id;
};
extern const DmVerteiler dm_verteiler;

/// The recipients of the routing slip `nDmId`.
struct DmVerteilerv : View
{
    DmVerteilerv() : View("dm_verteilerv", dm_verteiler) {}
    Column<QString> sb = shown("sb", sachbear.bezeich_sb);
    Column<QString> aufgabe = shown("aufgabe", lib_dmaufg.titel);
    Select rows(const Selection& selection) const override;
    Order order() const override { return {dm_verteiler.vertpos, dm_verteiler.lfdnr}; }
};
extern const DmVerteilerv dm_verteilerv;

struct Wiedervorlage : Table
{
    Wiedervorlage() : Table("wiedervorlage") { index({&art_id, &linkid}); }
    Column<int> lfdnr = key("lfdnr");
    Column<ResubmissionKind> art_id = integer<ResubmissionKind>("art_id");
    Column<QString> titel = text("titel", 100);
    Column<QString> info = memo("info");
    Column<int> sb_id = integer("sb_id");
    Column<QDate> datum = date("datum");
    Column<int> linkid = integer("linkid"); ///< for a repayment request the project
};
extern const Wiedervorlage wiedervorlage;

struct Wvl : View
{
    Wvl() : View("wvl", wiedervorlage) {}
    Column<QString> sb = shown("sb", sachbear.bezeich_sb);
    Column<QString> wvart = shown("wvart", lib_wvart.titel);
    Select rows(const Selection&) const override;
    Order order() const override { return {wiedervorlage.datum, wiedervorlage.lfdnr}; }
};
extern const Wvl wvl;

} // namespace fondara::db

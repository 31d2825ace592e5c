#pragma once

// The tables of the program folder, which all clients share.

#include "store/select.h"

#include <array>

namespace fondara::db {

/// One row for each workstation. Whether it runs is told by its lock, not by `angemldt`.
struct Approtokoll : Table
{
    Approtokoll() : Table("approtokoll", Place::Program) {}
    Column<int> lfdnr = key("lfdnr");
    Column<int> apnr = integer("apnr").withIndex();
    Column<bool> angemldt = flag("angemldt"); ///< a user is logged on
    Column<int> userid = integer("userid");
    Column<QString> standort = text("standort", 20);
    Column<QDateTime> start = dateTime("start");
    Column<QDateTime> refresh = dateTime("refresh"); ///< last start, log-on or log-off
    Column<QString> pfade = memo("pfade");
    Column<QString> apinfo = memo("apinfo");
    Column<QString> eingang = memo("eingang");
    Column<QString> ausgang = memo("ausgang");
    Column<bool> meldung = flag("meldung");
    Column<bool> reorg = flag("reorg");
    Column<QString> netzinfo = text("netzinfo", 50); ///< the network user, by which it is found
    Column<QString> extprog = memo("extprog");       ///< "#PDF#<program>" for each file type
    Column<int> tvprot1pos = integer("tvprot1pos");  ///< last replayed row of the change protocol
    /// Tells position 0 of an empty protocol from "has never replayed".
    Column<bool> tvprot1set = flag("tvprot1set");
    Column<QString> filter = memo("filter"); ///< the last filter set of each view
    Column<QString> laufwerke = memo("laufwerke");

    Order order() const override { return {apnr}; }
};
extern const Approtokoll approtokoll;

/// The ten folders, one row for each workstation and client.
struct Syspfade : Table
{
    static constexpr int pathWidth = 260;

    Syspfade() : Table("syspfade", Place::Program) {}
    Column<int> lfdnr = key("lfdnr");
    Column<int> apnr = integer("apnr").withIndex();
    Column<QString> mandant = text("mandant", 100);
    Column<bool> aktiv = flag("aktiv");
    Column<QString> pfad1 = text("pfad1", pathWidth);   ///< data
    Column<QString> pfad2 = text("pfad2", pathWidth);   ///< client
    Column<QString> pfad3 = text("pfad3", pathWidth);   ///< local
    Column<QString> pfad4 = text("pfad4", pathWidth);   ///< reports
    Column<QString> pfad5 = text("pfad5", pathWidth);   ///< archive
    Column<QString> pfad6 = text("pfad6", pathWidth);   ///< import
    Column<QString> pfad7 = text("pfad7", pathWidth);   ///< export
    Column<QString> pfad8 = text("pfad8", pathWidth);   ///< transfer
    Column<QString> pfad9 = text("pfad9", pathWidth);   ///< reserve
    Column<QString> pfad10 = text("pfad10", pathWidth); ///< reserve

    /// `number` runs from 1 to 10.
    const Column<QString>& pfad(int number) const
    {
        const std::array all{&pfad1, &pfad2, &pfad3, &pfad4, &pfad5,
                             &pfad6, &pfad7, &pfad8, &pfad9, &pfad10};
        return *all.at(number - 1);
    }
};
extern const Syspfade syspfade;

/// Drive references of the workstations.
struct Applw : Table
{
    Applw() : Table("applw", Place::Program) {}
    Column<int> lfdnr = key("lfdnr");
    Column<int> apnr = integer("apnr");
    Column<int> position = integer("position");
    Column<QString> laufwerk = text("laufwerk", Syspfade::pathWidth);
    Column<bool> lesen = flag("lesen");
    Column<bool> schreiben = flag("schreiben");

    /// As one text, so that position 10 comes before position 2.
    Order order() const override
    {
        return {bytewise(concat({textOf(apnr), textOf(position)})), laufwerk};
    }
};
extern const Applw applw;

/// Files that a workstation may have to register.
struct Appregs : Table
{
    Appregs() : Table("appregs", Place::Program) {}
    Column<int> lfdnr = key("lfdnr");
    Column<int> regnr = integer("regnr");
    Column<QString> regfile = text("regfile", 50);
    Column<QString> regstring = text("regstring", 50); ///< the program that registers it
    Column<QString> regprog = text("regprog", 50);
    Column<int> regstatus = integer("regstatus");
    Column<bool> freigabe = flag("freigabe"); ///< is registered unasked while `progid` is unknown
    Column<QString> progid = text("progid", 100);
};
extern const Appregs appregs;

struct ErrorLogTable : Table
{
    explicit ErrorLogTable(const char* name) : Table(name, Place::Program) {}
    Column<int> lfdnr = key("lfdnr");
    Column<QString> cdate = text("cdate", 10);
    Column<QString> ctime = text("ctime", 8);
    Column<QString> cuser = text("cuser", 50);
    Column<QString> cmachine = text("cmachine", 50);
    Column<QString> cwinuser = text("cwinuser", 50);
    Column<QString> cerrmsg = text("cerrmsg", 100);
    Column<QString> cerrno = text("cerrno", 5);
    Column<QString> cerrline = text("cerrline", 100);
    Column<QString> clineno = text("clineno", 5);
    Column<QString> cerrprg = text("cerrprg", 50);
    Column<QString> calias = text("calias", 20);
    Column<QString> cwindow = text("cwindow", 50);
    Column<QString> canzap = text("canzap", 3); ///< running workstations
    Column<QString> mstatus = memo("mstatus");  ///< the status report
};
extern const ErrorLogTable errorlog;
extern const ErrorLogTable errorlog_fbd; ///< the log as it was when it was last started anew

} // namespace fondara::db

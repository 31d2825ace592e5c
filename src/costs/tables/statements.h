#pragma once

// Final cost statements. One settles sections of a project; booking it valid freezes its positions.
// The rows of a deleted statement stay, unseen, until the daily maintenance removes them.

#include "financing/tables/plans.h"
#include "projects/tables/projects.h"

namespace fondara {

/// Whose letter a statement refers to.
enum class Schreiben { Keines = 0, Ihr = 1, Unser = 2 };

} // namespace fondara

namespace fondara::db {

struct Kf : Table
{
    Kf() : Table("kf") {}
    Column<int> lfdnr = key("lfdnr");
    Column<int> proj_id = integer("proj_id").ownedBy(bgprojekte);
    Column<int> kfreihe = integer("kfreihe"); ///< series within the project
    Column<bool> status = flag("status");
    Column<QDate> datum1 = date("datum1");
    Column<QDate> datum2 = date("datum2");
    Column<QDate> datum3 = date("datum3");
    Column<QDate> datum4 = date("datum4");

    Column<Money> sk = money("sk"); ///< planned costs
    Column<Money> fi = money("fi"); ///< financing, less corrections
    Column<Money> en = money("en"); ///< income by the approval; always equal to `fi`
    Column<Money> ta = money("ta"); ///< actual expenses
    Column<Money> te = money("te"); ///< actual income
    Column<Money> nf = money("nf"); ///< corrections and follow-up amounts of the positions

    // The letter.
    Column<int> adrs_id = integer("adrs_id");
    Column<QString> anschrift = memo("anschrift");
    Column<int> sb_id = integer("sb_id"); ///< financial clerk
    Column<QString> durchwahl = text("durchwahl", 30);
    Column<QString> fax = text("fax", 30);
    Column<QString> email = text("email", 50);
    Column<QString> info = memo("info"); ///< opening text
    Column<bool> wv = flag("wv");        ///< resubmission wanted
    Column<QString> cwvtext = text("cwvtext", 254);
    Column<bool> dekanat = flag("dekanat"); ///< goes through the deanery
    Column<bool> autofin = flag("autofin"); ///< distributed by the shares of the financing
    Column<Schreiben> nastatus = integer<Schreiben>("nastatus");
    Column<QString> cgendatum = text("cgendatum", 254); ///< approval dates of the plans
    Column<int> ba_id = integer("ba_id");               ///< unused; the sections are in `kf_bauma`

    const Column<bool>& gueltig = status; ///< else a draft
    const Column<QDate>& festgestelltAm = datum1;
    const Column<QDate>& uebersichtVom = datum2;
    const Column<QDate>& wiedervorlageAm = datum3;
    const Column<QDate>& schreibenVom = datum4;
};
extern const Kf kf;

/// The statements of the current project, in the order of their creation.
struct Kfv : View
{
    Kfv() : View("kfv", kf) {}
    Select rows(const Selection& selection) const override;
};
extern const Kfv kfv;

/// The sections of a statement, with copies of their amounts.
struct KfBauma : Table
{
    KfBauma() : Table("kf_bauma") {}
    Column<int> lfdnr = key("lfdnr");
    Column<int> kf_id = integer("kf_id").withIndex();
    Column<int> kfreihe = integer("kfreihe");
    Column<int> ba_id = integer("ba_id").withIndex();
    Column<int> banr = integer("banr");
    Column<QString> titel = text("titel", 50);
    Column<Money> betrag1 = money("betrag1");
    Column<Money> betrag2 = money("betrag2");
    Column<Money> betrag3 = money("betrag3");
    Column<Money> betrag4 = money("betrag4");
    Column<Money> betrag5 = money("betrag5");
    Column<Money> ta = money("ta"); ///< actual expenses, the section's `betrag6`
    Column<Money> betrag7 = money("betrag7");

    const Column<Money>& sollkosten = betrag1;
    const Column<Money>& nachtraege = betrag2;
    const Column<Money>& finanziert = betrag3;
    const Column<Money>& korrektur = betrag4;
    const Column<Money>& gebucht = betrag5;
};
extern const KfBauma kf_bauma;

/// The sections of all statements of the current project.
struct KfBaumav : View
{
    KfBaumav() : View("kf_baumav", kf_bauma) {}
    Select rows(const Selection& selection) const override;
};
extern const KfBaumav kf_baumav;

/// The financing positions of a valid statement, as they were when it was booked.
struct KfPositionen : Table
{
    KfPositionen() : Table("kf_positionen") {}
    Column<int> lfdnr = key("lfdnr");
    Column<int> kf_id = integer("kf_id").withIndex();
    Column<int> fpp_id = integer("fpp_id"); ///< the position, `fiplapos`
    Column<int> proj_id = integer("proj_id");
    Column<int> ba_id = integer("ba_id");
    Column<int> banr = integer("banr");
    Column<QString> titel = text("titel", 50); ///< of the section
    Column<int> fp_id = integer("fp_id");
    Column<int> fiphase = integer("fiphase");
    Column<Planstatus> status = integer<Planstatus>("status"); ///< of the plan
    Column<int> kp_id = integer("kp_id");
    Column<int> fmag_id = integer("fmag_id");
    Column<int> fma_id = integer("fma_id");
    Column<int> hhj_id = integer("hhj_id");
    Column<bool> auszahlbar = flag("auszahlbar");
    Column<QString> fikonto = text("fikonto", 100); ///< "group account - type"
    Column<QDate> datum1 = date("datum1");          ///< of the position
    Column<Money> gen = money("gen");               ///< approved
    Column<Money> korr = money("korr");             ///< corrections before the statement
    Column<Money> te = money("te");                 ///< actual income
    Column<Money> nf = money("nf");                 ///< follow-up amount, or negative correction
    Column<QString> aktion = text("aktion", 2);     ///< "FK", "NF", "RZ", "VB" or empty
    Column<bool> changed = flag("changed");         ///< the clerk changed `te` or `nf`
    Column<bool> new_ = flag("new");                ///< added by this statement
};
extern const KfPositionen kf_positionen;

/// The texts that a statement takes from a library.
struct StatementTextTable : Table
{
    explicit StatementTextTable(const char* name) : Table(name) {}
    Column<int> lfdnr = key("lfdnr");
    Column<int> kf_id = integer("kf_id").withIndex();
    Column<int> lib_id = integer("lib_id");
    Column<int> position = integer("position");
    Column<QString> text_ = text("text", 50);
    Column<QString> info = memo("info");
    Column<QDate> datum = date("datum");
};

/// Who gets a copy of the letter; from `lib_kfverteiler`.
struct KfVerteiler : StatementTextTable
{
    KfVerteiler() : StatementTextTable("kf_verteiler") {}
};
extern const KfVerteiler kf_verteiler;

/// Text blocks, and the use of a surplus; from `lib_kfaktionen`.
struct KfAktionen : StatementTextTable
{
    KfAktionen() : StatementTextTable("kf_aktionen") {}
    Column<int> hhj = integer("hhj");
    Column<Money> betrag = money("betrag");
    Column<bool> tb = flag("tb"); ///< is a text block
};
extern const KfAktionen kf_aktionen;

/// The rows of the current statement.
struct StatementView : View
{
    StatementView(const char* name, const Table& table, const Column<int>& statement)
        : View(name, table)
        , m_statement(statement)
    {}
    Select rows(const Selection& selection) const override;

private:
    const Column<int>& m_statement;
};
extern const StatementView kf_posv;
extern const StatementView kf_verteilerv;
extern const StatementView kf_aktionenv;

} // namespace fondara::db

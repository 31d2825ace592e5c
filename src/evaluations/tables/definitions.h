#pragma once

#include "store/select.h"

namespace fondara {

enum class Auswertungstyp {
    Kreuztabelle = 1, ///< criterion by reference, with a column for each group account
    Kostenaufstellung = 2,
    Alphaliste = 3,
    ProjektlisteDetails = 4,
    ProjektlisteGruppen = 5,
    Finanzierungskonten = 6,
    FinanzierungskontenErweitert = 7,
};

/// What the groups and the rows of a cross table are formed by.
enum class Kriterium {
    Keines = 0,
    Objektart = 1,
    Objektnutzung = 2,
    Denkmalstatus = 3,
    Projektkategorie = 4,
    Sachbearbeiter = 5,
    Bauabschnittsart = 6,
    Dringlichkeit = 7,
    Ausfuehrungsbereich = 8,
    StatusBaumassnahme = 9,
    Haushaltsjahr = 10,
    Kostenklasse = 11,
    Propstei = 12,
    Dekanat = 13,
    Kirchengemeinde = 14,
    ObjektartGruppe = 15,
    Bundesland = 16,
};

} // namespace fondara

namespace fondara::db {

/// Saved definitions of evaluations.
struct Sysabfragen : Table
{
    Sysabfragen() : Table("sysabfragen") {}
    Column<int> lfdnr = key("lfdnr");
    Column<Auswertungstyp> abfr_id = integer<Auswertungstyp>("abfr_id");
    Column<QString> titel = text("titel", 75);
    Column<bool> standard = flag("standard"); ///< every user sees it
    Column<int> user_id = integer("user_id").initiallyFrom(&Selection::nUserID);
    Column<QString> repkopf = memo("repkopf"); ///< head text of printouts and sheets
    Column<QString> repfuss = memo("repfuss"); ///< foot text
    Column<int> jahr1 = integer("jahr1");      ///< first budget year
    Column<int> jahr2 = integer("jahr2");      ///< last budget year
    Column<QDate> azrvon = date("azrvon");     ///< first day of the booking period
    Column<QDate> azrbis = date("azrbis");     ///< last day of the booking period
    Column<Kriterium> kriterium = integer<Kriterium>("kriterium"); ///< the groups
    Column<Kriterium> bezug = integer<Kriterium>("bezug");         ///< the rows within a group
    Column<QString> abfrage = memo("abfrage"); ///< the conditions as text; shown, never run

    Column<int> num1 = integer("num1");
    Column<int> num3 = integer("num3");
    Column<int> num4 = integer("num4");
    Column<int> num5 = integer("num5");
    Column<int> num6 = integer("num6");

    // Whether a criterion takes part.
    Column<bool> log1 = flag("log1");
    Column<bool> log2 = flag("log2");
    Column<bool> log3 = flag("log3");
    Column<bool> log4 = flag("log4");
    Column<bool> log5 = flag("log5");
    Column<bool> log6 = flag("log6");
    Column<bool> log7 = flag("log7");
    Column<bool> log8 = flag("log8");
    Column<bool> log9 = flag("log9");
    Column<bool> log10 = flag("log10");
    Column<bool> log11 = flag("log11");
    Column<bool> log12 = flag("log12");
    Column<bool> log13 = flag("log13");
    Column<bool> log14 = flag("log14");
    Column<bool> log15 = flag("log15");
    Column<bool> log16 = flag("log16");
    Column<bool> log17 = flag("log17");
    Column<bool> log18 = flag("log18");
    Column<bool> log19 = flag("log19");
    Column<bool> log20 = flag("log20");
    Column<bool> log21 = flag("log21");
    Column<bool> log22 = flag("log22");
    Column<bool> log23 = flag("log23");
    Column<bool> log24 = flag("log24");

    // The marked rows of the list with the same number, as "<3><17>".
    Column<QString> memo1 = memo("memo1");
    Column<QString> memo2 = memo("memo2");
    Column<QString> memo3 = memo("memo3");
    Column<QString> memo4 = memo("memo4");
    Column<QString> memo5 = memo("memo5");
    Column<QString> memo6 = memo("memo6");
    Column<QString> memo7 = memo("memo7");
    Column<QString> memo8 = memo("memo8");
    Column<QString> memo9 = memo("memo9");
    Column<QString> memo10 = memo("memo10");
    Column<QString> memo11 = memo("memo11");
    Column<QString> memo12 = memo("memo12");
    Column<QString> memo13 = memo("memo13");
    Column<QString> memo14 = memo("memo14");
    Column<QString> memo15 = memo("memo15");
    Column<QString> memo16 = memo("memo16");
    Column<QString> memo17 = memo("memo17");
    Column<QString> memo18 = memo("memo18");
    Column<QString> memo19 = memo("memo19");
    Column<QString> memo20 = memo("memo20");

    const Column<int>& gebaeudeId = num1;
    const Column<int>& plz1Von = num3;
    const Column<int>& plz1Bis = num4;
    const Column<int>& plz2Von = num5;
    const Column<int>& plz2Bis = num6;
    const Column<bool>& aussen = log8;
    const Column<bool>& innen = log9;
    const Column<bool>& wertverbessernd = log10;
    const Column<bool>& instandsetzung = log11;
    const Column<bool>& nachKategorie = log21;
    const Column<bool>& kategorieA = log22;
    const Column<bool>& kategorieB = log23;
    const Column<bool>& kategorieC = log24;

    /// A check list of the criteria pages: its switch and its marks.
    struct CheckList
    {
        const Column<bool>& isOn;
        const Column<QString>& marks;
    };
    CheckList objektarten{log1, memo1};
    CheckList objektnutzungen{log2, memo2};
    CheckList denkmalstatus{log3, memo3};
    CheckList projektkategorien{log4, memo4};
    CheckList sachbearbeiter{log5, memo5};
    CheckList bauabschnittsarten{log6, memo6};
    CheckList dringlichkeiten{log7, memo7};
    CheckList kostenklassen{log12, memo12};
    CheckList propsteien{log13, memo13};
    CheckList dekanate{log14, memo14};
    CheckList kirchengemeinden{log15, memo15};
    CheckList gruppenkonten{log16, memo16};
    CheckList kontenprofile{log17, memo17};
    CheckList sperrgruende{log18, memo18};
    CheckList objektartGruppen{log19, memo19};
    CheckList bundeslaender{log20, memo20};
};
extern const Sysabfragen sysabfragen;

/// All definitions, also those of other users.
struct Sysabfragenv : View
{
    Sysabfragenv() : View("sysabfragenv", sysabfragen) {}
};
extern const Sysabfragenv sysabfragenv;

} // namespace fondara::db

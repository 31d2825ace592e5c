#pragma once

#include "store/select.h"

namespace fondara::db {

/// A named filter set of a list. What its numbered criteria mean is up to the list's filter form.
struct Sysfilter : Table
{
    Sysfilter() : Table("sysfilter") {}
    Column<int> lfdnr = key("lfdnr");
    Column<int> user_id = integer("user_id").initiallyFrom(&Selection::nUserID);
    Column<QString> filtertab = text("filtertab", 30); ///< the list's alias in upper case
    Column<QString> titel = text("titel", 50);
    Column<bool> standard = flag("standard"); ///< cannot be deleted
    Column<QString> info = memo("info");
    Column<QString> filter = memo("filter");     ///< the saved predicate; empty admits every row
    Column<QString> sw1 = memo("sw1");           ///< keys of keywords, one after another
    Column<QString> swliste1 = memo("swliste1"); ///< their texts, each in angle brackets

    // Which criteria are switched on.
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

    // Their values: keys, whole numbers and a title.
    Column<int> int1 = integer("int1");
    Column<int> int2 = integer("int2");
    Column<int> int3 = integer("int3");
    Column<int> int4 = integer("int4");
    Column<int> int5 = integer("int5");
    Column<int> int6 = integer("int6");
    Column<int> num1 = integer("num1");
    Column<int> num2 = integer("num2");
    Column<int> num3 = integer("num3");
    Column<int> num4 = integer("num4");
    Column<int> num5 = integer("num5");
    Column<int> num6 = integer("num6");
    Column<int> num7 = integer("num7");
    Column<int> num8 = integer("num8");
    Column<Money> num9 = money("num9");
    Column<Money> num10 = money("num10");
    Column<QString> char3 = text("char3", 100);
};
extern const Sysfilter sysfilter;

/// All filter sets.
struct Sysfilterv : View
{
    Sysfilterv() : View("sysfilterv", sysfilter) {}
};
extern const Sysfilterv sysfilterv;

} // namespace fondara::db

#pragma once

// Translations. The program's own text is the key; an empty column shows that text.

#include "store/select.h"

namespace fondara {

/// The keys of `lib_sprache`. Spanish has no column of its own.
enum class Language { German = 1, English = 2, French = 3, Italian = 4, Spanish = 5 };

/// What a routing slip is about; the keys of `lib_dmarten`.
enum class DistributionTheme { None = 0, General = 1, FinancingPlan = 2, FinalCostStatement = 4 };

} // namespace fondara

namespace fondara::db {

struct Captions : Table
{
    Captions() : Table("captions") {}
    Column<int> lfdnr = key("lfdnr");
    Column<QString> caption_o = memo("caption_o");
    Column<QString> caption_d = memo("caption_d");
    Column<QString> caption_e = memo("caption_e");
    Column<QString> caption_f = memo("caption_f");
    Column<QString> caption_i = memo("caption_i");
};
extern const Captions captions;

struct Messages : Table
{
    Messages() : Table("messages") {}
    Column<int> lfdnr = key("lfdnr");
    Column<QString> msg_k = text("msg_k", 50); ///< how the message begins
    Column<QString> msg_d = memo("msg_d");
    Column<QString> msg_e = memo("msg_e");
    Column<QString> msg_f = memo("msg_f");
    Column<QString> msg_i = memo("msg_i");
};
extern const Messages messages;

/// One row for each alias to which archive entries or routing slips attach.
struct Appthemen : Table
{
    Appthemen() : Table("appthemen") {}
    Column<int> lfdnr = key("lfdnr");
    Column<QString> thema_o = text("thema_o", 50); ///< the alias
    Column<QString> thema_d = text("thema_d", 100);
    Column<QString> thema_e = text("thema_e", 100);
    Column<QString> thema_f = text("thema_f", 100);
    Column<QString> thema_i = text("thema_i", 100);
    Column<bool> archiv = flag("archiv"); ///< its records have an archive
    Column<DistributionTheme> dmcode = integer<DistributionTheme>("dmcode");
    Column<QString> dmstandard = memo("dmstandard"); ///< "<clerk/task>" for each usual recipient
};
extern const Appthemen appthemen;

} // namespace fondara::db

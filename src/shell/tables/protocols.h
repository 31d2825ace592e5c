#pragma once

// What the workstations of one client tell each other, and what they record.

#include "store/select.h"

namespace fondara {

enum class ChangeKind { Inserted = 1, Changed = 2, Deleted = 3 };

} // namespace fondara

namespace fondara::db {

/// The one row that controls the reorganisation.
struct Applstart : Table
{
    Applstart() : Table("applstart") {}
    Column<int> lfdnr = key("lfdnr");
    Column<QDate> datum = date("datum"); ///< of the last reorganisation
    Column<QString> zeit = text("zeit", 8);
    Column<bool> aktreorg = flag("aktreorg"); ///< one is running
    Column<bool> aktstru = flag("aktstru");   ///< the live regional structure is being edited
    Column<bool> anfreorg = flag("anfreorg"); ///< one is requested
    Column<int> aktap = integer("aktap");
    Column<bool> update = flag("update"); ///< a program update is requested
};
extern const Applstart applstart;

/// Who last took a semaphore. Whether it is still held is told by its lock.
struct Semaphore : Table
{
    Semaphore() : Table("semaphore") { index({&aktion, &sperrid}); }
    Column<int> lfdnr = key("lfdnr");
    Column<int> apnr = integer("apnr");
    Column<QString> aktion = text("aktion", 20);
    Column<int> sperrid = integer("sperrid");
    Column<QDateTime> timestamp = dateTime("timestamp").initiallyNow();
};
extern const Semaphore semaphore;

/// The activity protocol.
struct Applprot : Table
{
    Applprot() : Table("applprot") {}
    Column<int> lfdnr = key("lfdnr");
    Column<QDateTime> timestamp = dateTime("timestamp").initiallyNow();
    Column<int> apnr = integer("apnr").initiallyFrom(&Selection::nApId);
    Column<int> userid = integer("userid").initiallyFrom(&Selection::nUserID);
    Column<QString> meldung = text("meldung", 50);
};
extern const Applprot applprot;

/// One row for each record that a user inserted, changed or deleted.
struct Aeprotokoll : Table
{
    Aeprotokoll() : Table("aeprotokoll") {}
    Column<int> lfdnr = key("lfdnr");
    Column<QDateTime> timestamp = dateTime("timestamp").initiallyNow();
    Column<QString> dbc = text("dbc", 25);
    Column<QString> tabelle = text("tabelle", 25);
    Column<int> satzid = integer("satzid");
    Column<int> user_id = integer("user_id").initiallyFrom(&Selection::nUserID);
    Column<ChangeKind> status = integer<ChangeKind>("status");
    Column<bool> erledigt = flag("erledigt");
};
extern const Aeprotokoll aeprotokoll;

/// The nodes of a tree, one row each. A key reads "4_00000123": level and id.
struct TreeTable : Table
{
    TreeTable(const char* name, Place place, int textWidth = 75)
        : Table(name, place)
        , m_textWidth(textWidth)
    {}

private:
    int m_textWidth;

public:
    Column<int> lfdnr = Table::key("lfdnr");
    Column<QString> text = Table::text("text", m_textWidth);
    Column<QString> parent = Table::text("parent", 10).withIndex(); ///< "0" at the top
    Column<QString> key = Table::text("key", 10).withIndex();
    Column<QString> icon = Table::text("icon", 50);
};
/// A workstation's own copy of the regional structure with its objects.
extern const TreeTable objtree;

/// Changes of tree nodes in the order in which they were stored, for every workstation to replay.
struct TreeProtocol : Table
{
    explicit TreeProtocol(const char* name) : Table(name) {}
    Column<int> lfdnr = Table::key("lfdnr");
    Column<ChangeKind> art = integer<ChangeKind>("art");
    Column<QString> parent = Table::text("parent", 10);
    Column<QString> key = Table::text("key", 10);
    Column<QString> text = Table::text("text", 100);
};
extern const TreeProtocol otvprot; ///< of the regional tree
extern const TreeProtocol ptvprot; ///< of the themes tree

/// Image files that the automatic import has taken over.
struct Import01 : Table
{
    Import01() : Table("import01", Place::Local) {}
    Column<int> lfdnr = key("lfdnr");
    Column<bool> marker = flag("marker");
    Column<QString> imgfile = memo("imgfile");
    Column<int> groesse = integer("groesse"); ///< thousands of bytes
    Column<bool> autoimp = flag("autoimp");
};
extern const Import01 import01;

} // namespace fondara::db

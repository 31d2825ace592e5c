/*
 * Tests the two ways a workstation gets its regional tree: makeAppStruktur builds it whole in the
 * local table, and ProtocolReplay hands on the changes that were recorded since the workstation
 * last looked. The tests write to the shared data, then compare the tree rows or the replayed
 * lines. The last test turns to the change protocol, which keeps one entry for each record a
 * command touched.
 */
#include "support/site_test.h"

#include "objects/tables/objects.h"
#include "shell/logic/protocol_replay.h"
#include "shell/logic/regional_tree.h"
#include "shell/tables/libraries.h"
#include "shell/tables/workstations.h"

namespace fondara {
namespace {

using namespace db;

class RegionalTree : public SiteTest
{
protected:
    // Writes the lowest level first and its parents last, each pointing at key 1 of a row that
    // does not exist yet. The replay therefore cannot simply follow the order of writing if
    // parents are to come first. It relies on the four tables being empty, so that the new keys
    // are 1.
    void addRegion()
    {
        data.transaction([&] {
            data.insert(objekte, {{objekte.strue_id, 1},
                                  {objekte.oa_id, 1},
                                  {objekte.ort, "Au"},
                                  {objekte.strasse, "Weg 1"}});
            data.insert(ebene4, {{ebene4.titel, "St. Anna"}, {ebene4.e3_id, 1}});
            data.insert(ebene3, {{ebene3.titel, "Mitte"}, {ebene3.e2_id, 1}});
            data.insert(ebene2, {{ebene2.titel, "Nord"}});
        });
    }

    // Gives one line for each change, made of kind, key and text; trimming removes the blank left
    // by an empty text, as in "3 5_00000001". Each call makes a new ProtocolReplay, so the
    // position reached has to be kept outside that object.
    static QStringList replayed(App& app)
    {
        QStringList lines;
        ProtocolReplay(app, otvprot).replay([&](ChangeKind kind, const TreeNode& node) {
            lines << QString("%1 %2 %3").arg(int(kind)).arg(node.key, node.text).trimmed();
        });
        return lines;
    }

    // Must stay above data, which is a reference into this workstation's store.
    std::unique_ptr<QuietWorkstation> anna = started("anna");
    Store& data = anna->data();
};
ON_BOTH_ENGINES(RegionalTree);

TEST_P(RegionalTree, IsBuiltDepthFirstWithoutOrphans)
{
    addRegion();
    data.insert(ebene2, {{ebene2.titel, "Äußere"}});
    // No row of ebene2 has key 9, so this one must not appear in the tree.
    data.insert(ebene3, {{ebene3.titel, "Waise"}, {ebene3.e2_id, 9}});
    data.insert(ebene3, {{ebene3.titel, " "}, {ebene3.e2_id, 1}});
    // Here "Berg" is shown in place of the town and "Dom" in place of the type of object; the
    // missing street leaves the dash at the end.
    data.insert(objekte, {{objekte.strue_id, 1},
                          {objekte.oa_id, 1},
                          {objekte.wopla, "Berg"},
                          {objekte.ort, "Au"},
                          {objekte.objsb, "Dom"}});
    makeAppStruktur(*anna);

    QStringList rows;
    for (const Row& row : anna->local().rows(objtree))
        rows << row[objtree.parent] + ' ' + row[objtree.key] + ' ' + row[objtree.text];
    // Each line is parent, key and text. A key is the level and the record number in eight digits,
    // so 2_00000001 is record 1 of ebene2. "Äußere" stands before "Nord", so Ä sorts like A and
    // not by its character code.
    EXPECT_EQ(rows,
              QStringList({"0 1_00000000 Regionalstruktur MAWR", "1_00000000 2_00000002 Äußere",
                           "1_00000000 2_00000001 Nord", "2_00000001 3_00000003 ??",
                           "2_00000001 3_00000001 Mitte", "3_00000001 4_00000001 St. Anna",
                           "4_00000001 5_00000001 Au - Kirche - Weg 1",
                           "4_00000001 5_00000002 Berg - Dom -"}));
    EXPECT_EQ(replayed(*anna), QStringList()) << "the new tree already shows all of that";
}

TEST_P(RegionalTree, TheFirstRowsOfAnEmptyProtocolAreReplayedParentsFirst)
{
    // He starts while the protocol is still empty and must later get its very first rows; clara
    // starts after them and gets none.
    const auto bernd = started("bernd");
    EXPECT_EQ(replayed(*bernd), QStringList());
    addRegion();
    EXPECT_EQ(replayed(*bernd),
              QStringList({"1 2_00000001 Nord", "1 3_00000001 Mitte", "1 4_00000001 St. Anna",
                           "1 5_00000001 Au - Kirche - Weg 1"}));
    EXPECT_EQ(replayed(*started("clara")), QStringList()) << "a newcomer starts at the end";

    // The new title of the type reaches the object that shows it. Taking its parent from the
    // ebene4 row removes that node and reports the object once more. The object is gone when the
    // replay runs, yet its lines still carry the new text, so that text was fixed when the change
    // was made.
    data.update(lib_oa, 1, {{lib_oa.titel, "Münster"}});
    data.update(ebene4, 1, {{ebene4.e3_id, 0}});
    data.remove(objekte, 1);
    EXPECT_EQ(replayed(*bernd),
              QStringList({"2 5_00000001 Au - Münster - Weg 1", "3 4_00000001 St. Anna",
                           "2 5_00000001 Au - Münster - Weg 1", "3 5_00000001"}));

    // With the protocol emptied the position has to fall back to 0, or rows numbered from the
    // start again could be passed over.
    data.remove(otvprot, Predicate());
    EXPECT_EQ(replayed(*bernd), QStringList());
    EXPECT_EQ(ProtocolReplay(*bernd, otvprot).getRefPos(), 0);
}

TEST_P(RegionalTree, ARowWrittenDuringAReplayComesWithTheNext)
{
    data.insert(ebene2, {{ebene2.titel, "Nord"}});
    // The callback inserts a row each time it is called. A replay that also read rows written
    // meanwhile would keep feeding itself and not end.
    ProtocolReplay(*anna, otvprot).replay([&](ChangeKind, const TreeNode&) {
        data.insert(ebene2, {{ebene2.titel, "Süd"}});
    });
    EXPECT_EQ(replayed(*anna), QStringList{"1 2_00000002 Süd"});
}

TEST_P(RegionalTree, TheChangeProtocolNamesEachRecordOfACommandOnce)
{
    EXPECT_EQ(data.count(aeprotokoll), 0) << "starting and logging in change nothing";
    data.transaction([&] {
        // Inserted and then updated in one transaction, this record gets a single entry, and that
        // says Inserted.
        const int key = data.insert(lib_spg);
        data.update(lib_spg, key, {{lib_spg.titel, "neu"}});
        data.update(lib_spg, 1, {{lib_spg.titel, "anders"}});
        data.remove(lib_spg, 2);
        // Lives to the end of the block, so the update of record 3 leaves no entry while the
        // changes above it do.
        const Store::Unrecorded total(data);
        data.update(lib_spg, 3, {{lib_spg.titel, "still"}});
    });

    using Entry = std::tuple<QString, int, ChangeKind, int>;
    // Sorted by record, so the order of writing does not matter. The new record has key 4, and the
    // last value of an entry is the user.
    EXPECT_EQ(data.list(from(aeprotokoll).orderBy({aeprotokoll.satzid}), aeprotokoll.tabelle,
                        aeprotokoll.satzid, aeprotokoll.status, aeprotokoll.user_id),
              std::vector({Entry{"LIB_SPG", 1, ChangeKind::Changed, 1},
                           Entry{"LIB_SPG", 2, ChangeKind::Deleted, 1},
                           Entry{"LIB_SPG", 4, ChangeKind::Inserted, 1}}));
}

} // namespace
} // namespace fondara

/*
 * Condenses a batch of store changes into protocol rows, with one fate for each record however
 * often it was changed. recordChanges notes table, key and fate in aeprotokoll, while
 * recordTreeChanges writes the affected nodes of the region tree to otvprot. The tree pass goes
 * through the levels from the top down, because each level hands the keys of its moved nodes to
 * the next, and stores its rows together at the end.
 */
#include "shell/logic/change_protocol.h"

#include "objects/tables/objects.h"
#include "shell/logic/regional_tree.h"
#include "shell/tables/protocols.h"
#include "shell/tables/texts.h"
#include "shell/tables/users.h"

namespace fondara {

namespace {

using namespace db;

ChangeKind kindOf(const Change& change)
{
    if (change.kind == Change::Kind::Insert)
        return ChangeKind::Inserted;
    return change.kind == Change::Kind::Update ? ChangeKind::Changed : ChangeKind::Deleted;
}

/// The tables that the program keeps for itself.
bool isHousekeeping(const Table* table)
{
    // The list includes the protocols themselves, so rows written here would not lead to further
    // rows if they were reported as changes.
    const std::initializer_list<const Table*> all{&aeprotokoll, &applprot,  &otvprot,   &ptvprot,
                                                  &applstart,   &semaphore, &frmlayout, &captions,
                                                  &messages,    &setup,     &sysusers};
    return std::ranges::find(all, table) != all.end();
}

/// What became of each record of a table. One that is new stays new however often it is changed.
using Fates = std::map<int, ChangeKind>;

// An update counts only for a key without a fate; an insert or a deletion replaces what was noted.
// Insert then update gives Inserted, update then delete gives Deleted, and delete then insert
// gives Inserted.
void note(Fates& fates, const Change& change)
{
    for (const int key : change.keys) {
        if (change.kind != Change::Kind::Update || !fates.contains(key))
            fates[key] = kindOf(change);
    }
}

/// The keys of the rows of `table` in which `field` was assigned.
std::vector<int> keysWith(const std::vector<Change>& changes, const Field& field)
{
    // Fields are matched by address, and a key may appear more than once; the callers tolerate
    // duplicates.
    std::vector<int> keys;
    for (const Change& change : changes) {
        if (std::ranges::find(change.fields, &field) != change.fields.end())
            keys.insert(keys.end(), change.keys.begin(), change.keys.end());
    }
    return keys;
}

// One level of the region tree. `parent` is the column that links to the level above, null at the
// top.
struct TreeLevel
{
    RegionLevel level;
    const Table& table;
    const Column<int>* parent;
};

// Collects rows over several calls of record, then writes them with one call of store, which moves
// them out. It keeps references to the store and the changes, so both must outlive it.
class TreeRecorder
{
public:
    TreeRecorder(Store& data, const std::vector<Change>& changes) : m_data(data), m_changes(changes)
    {}

    /// From the top down, so that a parent is there before its children.
    void record(const TreeLevel& level)
    {
        Fates fates;
        for (const Change& change : m_changes) {
            if (change.table == &level.table)
                note(fates, change);
        }
        // Below a node that has moved, the other workstations may never have had a node.
        std::vector<int> moved = keysWhere(level, level.parent, m_moved);
        // try_emplace leaves a fate from the record's own change in place, so a child inserted in
        // the same batch stays Inserted.
        for (const int key : moved)
            fates.try_emplace(key, ChangeKind::Changed);
        // Objects refer to lib_oa through oa_id, so a changed title there makes each object that
        // uses it count as changed.
        if (level.level == RegionLevel::Objekt) {
            for (const int key :
                 keysWhere(level, &objekte.oa_id, keysWith(m_changes, lib_oa.titel)))
                fates.try_emplace(key, ChangeKind::Changed);
        }
        // Nodes moved at this level already have a fate from their own change; they are added only
        // for the level below.
        if (level.parent)
            std::ranges::copy(keysWith(m_changes, *level.parent), std::back_inserter(moved));
        m_moved = std::move(moved);
        addRows(level, fates);
    }

    void store() { m_data.insertAll(otvprot, std::move(m_rows)); }

private:
    std::vector<int> keysWhere(const TreeLevel& level, const Column<int>* link,
                               const std::vector<int>& values)
    {
        if (!link || values.empty())
            return {};
        return m_data.values(from(level.table).where(in(*link, values)), level.table.keyColumn());
    }

    void addRows(const TreeLevel& level, const Fates& fates)
    {
        std::vector<int> living;
        for (const auto& [key, fate] : fates) {
            // A deleted row can no longer be read, so its node is made from the key alone, with
            // parent and text left empty. The living ones are read as they stand now.
            if (fate == ChangeKind::Deleted)
                add(fate, {{}, regionKey(level.level, key), {}});
            else
                living.push_back(key);
        }
        if (living.empty())
            return;
        for (const TreeNode& node :
             regionNodes(m_data, level.level, in(level.table.keyColumn(), living))) {
            const ChangeKind fate = fates.at(idOfKey(node.key));
            // A changed node whose parent is now 0 no longer hangs in the tree and is reported as
            // deleted. The top level has no parent column and is exempt.
            const bool hasLeftTheTree =
                fate == ChangeKind::Changed && level.parent && idOfKey(node.parent) == 0;
            add(hasLeftTheTree ? ChangeKind::Deleted : fate, node);
        }
    }

    void add(ChangeKind kind, const TreeNode& node)
    {
        m_rows.push_back(m_data.newRow(otvprot, {{otvprot.art, kind},
                                                 {otvprot.parent, node.parent},
                                                 {otvprot.key, node.key},
                                                 {otvprot.text, node.text}}));
    }

    Store& m_data;
    const std::vector<Change>& m_changes;
    std::vector<int> m_moved; ///< on the level above
    std::vector<Row> m_rows;
};

} // namespace

void recordChanges(Store& data, const std::vector<Change>& changes)
{
    // Keeps the tables in the order of their first change, which the map, sorted by address, would
    // lose.
    std::vector<const Table*> tables;
    std::map<const Table*, Fates> fates;
    for (const Change& change : changes) {
        if (isHousekeeping(change.table))
            continue;
        if (!fates.contains(change.table))
            tables.push_back(change.table);
        note(fates[change.table], change);
    }

    std::vector<Row> rows;
    for (const Table* table : tables) {
        // One row per table serves as a template: key and status are overwritten for each record,
        // and a copy is stored.
        Row row = data.newRow(aeprotokoll, {{aeprotokoll.dbc, "MAWRIT"},
                                            {aeprotokoll.tabelle, table->name().toUpper()}});
        for (const auto& [key, fate] : fates[table]) {
            row.set(aeprotokoll.satzid, key);
            row.set(aeprotokoll.status, fate);
            rows.push_back(row);
        }
    }
    data.insertAll(aeprotokoll, std::move(rows));
}

void recordTreeChanges(Store& data, const std::vector<Change>& changes)
{
    // The order of these calls matters: a level reads the moved keys that the call before it left
    // behind.
    TreeRecorder recorder(data, changes);
    recorder.record({RegionLevel::Propstei, ebene2, nullptr});
    recorder.record({RegionLevel::Dekanat, ebene3, &ebene3.e2_id});
    recorder.record({RegionLevel::Kirchengemeinde, ebene4, &ebene4.e3_id});
    recorder.record({RegionLevel::Objekt, objekte, &objekte.strue_id});
    recorder.store();
}

} // namespace fondara

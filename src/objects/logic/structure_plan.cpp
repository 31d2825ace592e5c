/*
 * Copies the regional links between their planned and live columns, in either direction. Both
 * public functions hand a pair of member pointers to copyAllLinks, which picks the column to read
 * and the one to write; copyLinks then runs once for each table inside one transaction.
 */
#include "objects/logic/structure_plan.h"

#include "objects/tables/objects.h"

namespace fondara {

using namespace db;

namespace {

struct Twins
{
    const Column<int>* live;
    const Column<int>* planned;
};
using Side = const Column<int>* Twins::*;

/// The links of one table; the first leads to its parent in the regional tree.
struct Pass
{
    const Table& table;
    const char* text;
    std::vector<Twins> links;
};

bool copyLinks(Store& store, const Pass& pass, Side source, Side target, const Progress& progress)
{
    std::vector<Predicate> differences;
    Assignments values;
    for (const Twins& link : pass.links) {
        // A row counts as soon as one of its links differs; the update then sets all its links,
        // equal ones to the value they already have.
        differences.push_back(*link.live != *link.planned);
        values.push_back({*(link.*target), *(link.*source)});
    }
    // Must run before the update, after which these rows no longer differ. An empty result ends
    // the pass without a progress call or a write.
    const std::vector<int> parent = store.values(
        from(pass.table).where(anyOf(differences)).limit(1), *(pass.links.front().*source));
    if (parent.empty())
        return false;
    if (progress)
        progress(pass.text + QString::number(parent.front()));
    return store.update(pass.table, anyOf(differences), values) > 0;
}

bool copyAllLinks(Store& store, Side source, Side target, const Progress& progress)
{
    const Pass passes[] = {
        {ebene3, "Übernahme Ebene2 ", {{&ebene3.e2_id, &ebene3.e2p_id}}},
        {ebene4,
         "Übernahme Ebene3 ",
         {{&ebene4.e3_id, &ebene4.e3p_id}, {&ebene4.kasse_id, &ebene4.kassep_id}}},
        {objekte,
         "Übernahme Ebene4 ",
         {{&objekte.strue_id, &objekte.struep_id},
          {&objekte.sb_id, &objekte.sbp_id},
          {&objekte.fsb_id, &objekte.fsbp_id}}},
    };
    return store.transaction([&] {
        bool changed = false;
        // `|=` does not short-circuit, so later tables are copied even after a change.
        for (const Pass& pass : passes)
            changed |= copyLinks(store, pass, source, target, progress);
        return changed;
    });
}

} // namespace

bool transferPlan(Store& store, const Progress& progress)
{
    return copyAllLinks(store, &Twins::planned, &Twins::live, progress);
}

bool copyStructureIntoPlan(Store& store, const Progress& progress)
{
    return copyAllLinks(store, &Twins::live, &Twins::planned, progress);
}

} // namespace fondara

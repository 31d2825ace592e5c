/*
 * Translates the numbered criteria of a filter set into one predicate on the project list. Each
 * criterion that is switched on and usable adds a condition to a vector, and all of them must hold
 * together. `completedFilterSet` stores that predicate along with the ordered ranges; both
 * functions order through `rangeOf`, so the stored bounds and the condition agree.
 */
#include "projects/logic/project_filter.h"

#include "projects/tables/filter_sets.h"
#include "projects/tables/project_views.h"
#include "store/saved_predicate.h"

namespace fondara {

using namespace db;

namespace {

using Conditions = std::vector<Predicate>;

/// A bound of 0 is open.
template<class T>
std::pair<T, T> rangeOf(const Row& set, const Column<T>& from, const Column<T>& to)
{
    // Bounds are swapped only if the upper one is set: 10 to 5 becomes 5 to 10, while 10 to 0
    // stays and means from 10 on.
    const bool isReversed = set[to] > T() && set[from] > set[to];
    return {set[isReversed ? to : from], set[isReversed ? from : to]};
}

template<class T>
void addRange(Conditions& all, std::pair<T, T> range, const Column<T>& low, const Column<T>& high)
{
    // One negative bound drops the whole range, not just its own side.
    const auto [from, to] = range;
    if (from < T() || to < T())
        return;
    if (from > T())
        all.push_back(low >= from);
    if (to > T())
        all.push_back(high <= to);
}

void addLock(Conditions& all, const Row& set)
{
    // A set that never chose an option holds 0, which counts as not locked. `LockedFor` without a
    // key adds nothing.
    const auto option = LockOption(set[sysfilter.num4]);
    if (option <= LockOption::NotLocked)
        all.push_back(!projektev.sperre);
    else if (option == LockOption::Locked)
        all.push_back(projektev.sperre);
    else if (option == LockOption::LockedFor && set[sysfilter.int6] > 0)
        all.push_back(projektev.sperre && projektev.spg_id == set[sysfilter.int6]);
}

// Holds if more is booked than financed, if the planned cost exceeds the approved sum once
// something is booked, or if a correction exists while the approved sum rounds to 0 or less.
Predicate hasProblem()
{
    const auto& p = bgprojekte;
    return p.gebucht > p.finanziert() || (p.sollkosten > p.genehmigt && p.gebucht > Money())
           || (roundedToUnits(p.genehmigt) <= Money() && p.korrigiert != Money());
}

} // namespace

Predicate projectFilter(const Row& set)
{
    const auto& f = sysfilter;
    const auto& p = bgprojekte;
    Conditions all;
    const auto when = [&](bool applies, const Predicate& condition) {
        if (applies)
            all.push_back(condition);
    };
    const auto chosen = [&](const Column<bool>& on, const Column<int>& value,
                            const Column<int>& field) {
        // Keys start above 0, so a criterion with nothing chosen is passed over.
        when(set[on] && set[value] > 0, field == set[value]);
    };
    const QString objectType = set[f.char3].trimmed();

    chosen(f.log2, f.int1, p.kat_id);
    // The title is compared both trimmed and as stored, so padding in the set does not prevent a
    // match.
    when(set[f.log3] && !objectType.isEmpty(), in(projektev.objart, {objectType, set[f.char3]}));
    chosen(f.log4, f.int2, projektev.bula_id);
    chosen(f.log9, f.int4, p.sb_id);
    chosen(f.log10, f.int5, p.fsb_id);
    chosen(f.log15, f.num5, p.anzba);
    when(set[f.log6] && set[f.num1] > 0, p.status == Projektstatus(set[f.num1]));
    // Here 0 is a value like any other and is compared, unlike in `chosen`.
    when(set[f.log7], p.wv_id == set[f.num2]);
    when(set[f.log8], p.arstatus == set[f.num3]);
    if (set[f.log5])
        addRange(all, rangeOf(set, f.num9, f.num10), p.nachtrag, p.nachtrag);
    if (set[f.log11])
        addLock(all, set);
    // The start is held against the lower bound and the end against the upper, so a project must
    // lie wholly within the range.
    if (set[f.log1])
        addRange(all, rangeOf(set, f.num6, f.num7), p.beginn, p.ende);
    when(set[f.log12], p.korrigiert != Money());
    when(set[f.log13], p.istkosten > p.sollkosten);
    when(set[f.log14], hasProblem());
    return all.empty() ? Predicate() : allOf(all);
}

Assignments completedFilterSet(const Row& set)
{
    const auto& f = sysfilter;
    Assignments values{{f.filter, savePredicate(projectFilter(set))}};
    const auto order = [&](const Column<bool>& on, const auto& from, const auto& to) {
        // Ranges that are switched off are left out of the values, so they keep what the form gave
        // them.
        if (!set[on])
            return;
        const auto [low, high] = rangeOf(set, from, to);
        values.push_back({from, low});
        values.push_back({to, high});
    };
    order(f.log5, f.num9, f.num10);
    order(f.log1, f.num6, f.num7);
    return values;
}

} // namespace fondara

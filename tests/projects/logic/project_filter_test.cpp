/*
 * Checks which projects a set of filter criteria lets through. Four projects, A to D, differ in
 * the columns the criteria look at, and each case pairs some criteria with the titles expected in
 * the list. listed() turns the criteria into a stored condition, loads it back and applies it
 * twice, once in the store's query and once row by row with holds(); both ways must agree.
 */
#include "projects/logic/project_filter.h"

#include "projects/tables/filter_sets.h"
#include "projects/tables/project_views.h"
#include "store/saved_predicate.h"
#include "support/data_test.h"

namespace fondara {
namespace {

using namespace db;

class ProjectFilterTest : public DataTest
{
protected:
    void addProject(const QString& name, const Assignments& object, Assignments values)
    {
        // The object goes in first, because the project refers to it by the id that insert()
        // returns.
        values.push_back({bgprojekte.titel, name});
        values.push_back({bgprojekte.obj_id, store->insert(objekte, object)});
        store->insert(bgprojekte, values);
    }

    /// By way of the stored text, in the database and in memory alike.
    QString listed(const Assignments& criteria)
    {
        Row set = store->newRow(sysfilter, criteria);
        // Completes the row from its criteria; the filter text read in the next step has to be in
        // place by then.
        set.set(completedFilterSet(set));
        const Predicate condition = *loadPredicate(set[sysfilter.filter], projektev);
        QString byStore, byRow;
        for (const Row& project : store->rows(projektev, selection, condition))
            byStore += project[bgprojekte.titel];
        for (const Row& project : store->rows(projektev, selection))
            byRow += holds(condition, project) ? project[bgprojekte.titel] : QString();
        EXPECT_EQ(byRow, byStore);
        return byStore;
    }
};
ON_BOTH_ENGINES(ProjectFilterTest);

TEST_P(ProjectFilterTest, EachCriterionNarrowsTheList)
{
    const auto& f = sysfilter;
    const auto& p = bgprojekte;
    const auto& o = objekte;
    const QString quoted = "Küster's \"Haus\"";
    // The 7 is sb_id here but fsb_id in B, so the two cases that look for 7 show whether the
    // columns are kept apart.
    addProject("A", {{o.oa_id, store->insert(lib_oa, {{lib_oa.titel, quoted}})}, {o.bula_id, 3}},
               {{p.kat_id, 4},
                {p.status, Projektstatus::InBearbeitung},
                {p.sb_id, 7},
                {p.anzba, 2},
                {p.wv_id, 1},
                {p.nachtrag, 100_eur},
                {p.beginn, 2002},
                {p.ende, 2003},
                {p.genehmigt, 10_eur},
                {p.korrigiert, 2_eur},
                {p.gebucht, 8_eur}});
    addProject("B", {{o.sperre, true}, {o.spg_id, 1}},
               {{p.kat_id, 4},
                {p.fsb_id, 7},
                {p.arstatus, 1},
                {p.nachtrag, 200_eur},
                {p.beginn, 2004},
                {p.ende, 2006},
                {p.genehmigt, 10_eur},
                {p.gebucht, 11_eur}});
    addProject(
        "C", {{o.sperre, true}, {o.spg_id, 2}},
        {{p.sollkosten, 20_eur}, {p.istkosten, 21_eur}, {p.genehmigt, 10_eur}, {p.gebucht, 1_eur}});
    // D leaves most columns unset: it passes an upper limit of 100 for nachtrag but drops out as
    // soon as years are asked for.
    addProject("D", {}, {{p.genehmigt, 0.49_eur}, {p.korrigiert, -5_eur}});

    // A value without its switch, or log2 without a value, narrows nothing. Limits may come in
    // either order: 150 and 50 still find A with its 100, and 2005 and 2002 find A (2002 to 2003)
    // but not B, which ends in 2006. A limit of -1 lifts the criterion, so all four are listed.
    const std::vector<std::pair<Assignments, const char*>> cases{
        {{{f.int1, 4}, {f.num1, 2}}, "ABCD"},
        {{{f.log2, true}}, "ABCD"},
        {{{f.log2, true}, {f.int1, 4}}, "AB"},
        {{{f.log2, true}, {f.int1, 4}, {f.log6, true}, {f.num1, 1}}, "B"},
        {{{f.log3, true}, {f.char3, quoted}}, "A"},
        {{{f.log4, true}, {f.int2, 3}}, "A"},
        {{{f.log9, true}, {f.int4, 7}}, "A"},
        {{{f.log10, true}, {f.int5, 7}}, "B"},
        {{{f.log15, true}, {f.num5, 2}}, "A"},
        {{{f.log7, true}}, "BCD"},
        {{{f.log8, true}, {f.num3, 1}}, "B"},
        {{{f.log5, true}, {f.num9, 200_eur}}, "B"},
        {{{f.log5, true}, {f.num10, 100_eur}}, "ACD"},
        {{{f.log5, true}, {f.num9, 150_eur}, {f.num10, 50_eur}}, "A"},
        {{{f.log5, true}, {f.num9, -1_eur}, {f.num10, 50_eur}}, "ABCD"},
        {{{f.log11, true}}, "AD"},
        {{{f.log11, true}, {f.num4, 2}}, "BC"},
        {{{f.log11, true}, {f.num4, 3}, {f.int6, 2}}, "C"},
        {{{f.log11, true}, {f.num4, 3}, {f.log14, true}}, "BCD"},
        {{{f.log1, true}, {f.num6, 2005}, {f.num7, 2002}}, "A"},
        {{{f.log1, true}, {f.num6, 2003}}, "B"},
        {{{f.log12, true}}, "AD"},
        {{{f.log13, true}}, "C"},
    };
    // Counted by index so that a failure names its case, starting from 0.
    for (size_t index = 0; index < cases.size(); ++index)
        EXPECT_EQ(listed(cases[index].first), cases[index].second) << "case " << index;
}

} // namespace
} // namespace fondara

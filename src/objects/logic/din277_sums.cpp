/*
 * Builds one aggregate query per level, runs it over the children of a row and returns the totals
 * that differ from that row. Since the children are read from the store, a changed room reaches
 * the object only after its storey and then its body have been saved. Whether a row sums
 * automatically is not asked here; areaSums does that first.
 */
#include "objects/logic/din277_sums.h"

#include "objects/tables/din277.h"

namespace fondara {

using namespace db;

namespace {

/// The sums of one level over its children.
struct Level
{
    const AreaTable& parent;
    const AreaTable& child;
    // The count has to stay the first entry, because changesOf tells by it whether there are any
    // children. The initialiser uses parent, which must therefore be declared above it.
    Assignments sums = {{parent.anzahl, countRows()}};

    template<class... T>
    void add(Column<T> AreaTable::*... figure)
    {
        (sums.emplace_back(parent.*figure, sum(child.*figure)), ...);
    }

    void addRoomFigures()
    {
        using A = AreaTable;
        add(&A::fensterfl, &A::treppenfl, &A::wandfl, &A::nfverm, &A::jmiete, &A::hnf, &A::nnf,
            &A::ff, &A::nf, &A::vf, &A::kgf, &A::bri, &A::nri);
    }

    void addStoreyFigures()
    {
        using A = AreaTable;
        addRoomFigures();
        add(&A::dachfl, &A::fassadefl, &A::bueroeh, &A::geweh, &A::whngeh);
    }

    Assignments changesOf(Store& store, const Row& row, const Predicate& children) const
    {
        std::vector<Term> terms;
        for (const Assignment& total : sums)
            terms.push_back(total.term);
        // Relies on the aggregates giving one record even when no child matches. Its values stand
        // in the order of sums, which the loop below pairs by index.
        std::vector<Value> totals = store.records(from(child).where(children), terms).at(0);
        // Shortening totals also shortens that loop, so the remaining figures are not compared at
        // all.
        if (totals.front().isEmpty())
            totals.resize(1);

        Assignments changes;
        for (size_t i = 0; i < totals.size(); ++i) {
            if (totals[i] != row.value(*sums[i].field))
                changes.push_back(Assignment::untyped(*sums[i].field, totals[i]));
        }
        return changes;
    }
};

} // namespace

Assignments din277SumGS(Store& store, const Row& storey)
{
    Level level{din277gs, din277rm};
    level.addRoomFigures();
    return level.changesOf(store, storey, din277rm.din_id == storey.key());
}

Assignments din277SumBK(Store& store, const Row& body)
{
    Level level{din277bk, din277gs};
    level.addStoreyFigures();
    // Storeys at ebene -1, 0, 1 and 2 give anzahl 4 but anzahlogs 2.
    level.sums.emplace_back(din277bk.anzahlogs, countRows(din277gs.ebene > 0));
    return level.changesOf(store, body, din277gs.din_id == body.key());
}

Assignments din277SumObj(Store& store, const Row& object)
{
    Level level{din277obj, din277bk};
    level.addStoreyFigures();
    level.add(&AreaTable::versfl, &AreaTable::unversfl);
    level.sums.emplace_back(din277obj.anzahlogs, sum(din277bk.anzahlogs, din277bk.anzahlogs > 0));
    // Bodies refer to the object by obj_id, not by the key of its din277obj row.
    return level.changesOf(store, object, din277bk.obj_id == object[din277obj.obj_id]);
}

} // namespace fondara

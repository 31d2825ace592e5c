/*
 * Measures a building from the bottom up: the figures of a room come from one drawn main area, and
 * are then summed into its storey, its body and the whole object. The four tables share the
 * columns of AreaTable, so one summing function serves them through pointers to members. A child
 * must be complete before it is added up, as later changes to it do not reach the parent. The keys
 * of the first body, storey and room are gathered on the way and handed to addAssessments at the
 * end.
 */
#include "example/assessments.h"
#include "example/buildings.h"
#include "objects/tables/din277.h"
#include "shell/tables/libraries.h"

namespace fondara::example {

using namespace db;

namespace {

using Figure = Column<Decimal> AreaTable::*;
using A = AreaTable;

// These are set by measureRoom and summed on all levels above. Heights, lengths and the perimeter
// are left out because they do not add up.
constexpr Figure roomFigures[] = {&A::fensterfl, &A::treppenfl, &A::wandfl, &A::hnf, &A::nnf,
                                  &A::nf,        &A::ff,        &A::vf,     &A::ngf, &A::kgf,
                                  &A::bgfa,      &A::bri,       &A::nri};
// Set on the storey, once its rooms are summed, and added up from the body onwards.
constexpr Figure storeyFigures[] = {&A::dachfl, &A::fassadefl};
// Set on the body, so they are added up into the whole object alone.
constexpr Figure bodyFigures[] = {&A::bebautfl, &A::versfl, &A::unversfl};

// The cast is unchecked: the row must belong to one of the area tables.
const AreaTable& tableOf(const Row& row)
{
    return static_cast<const AreaTable&>(row.relation());
}

// The same pointer is applied to the parent's and to the child's own table, as each has its own
// column object for the figure.
void addUp(Row& parent, const Row& child, std::span<const Figure> figures)
{
    for (const Figure figure : figures)
        raise(parent, tableOf(parent).*figure, child[tableOf(child).*figure]);
}

// The result has two decimals: 18 percent of 48 is 8.64.
Decimal percentOf(Decimal whole, int percent)
{
    return whole.shareRounded(Decimal::fromUnits(percent), 100_dec).rounded(2);
}

// The tables are told apart by address. Rooms alone get no autosum, since their figures are
// measured and not summed from children.
Row& addPart(Workshop& shop, const AreaTable& table, const Building& building, const QString& title)
{
    return shop.add(table, {{table.obj_id, building.id},
                            {table.titel, title},
                            {table.kuerzel, title.left(3).toUpper()},
                            {table.autosum, &table != &din277rm}});
}

// A usual area of 48 at 100 percent gives width 6, length 8 and perimeter 28; at height 2.8 the
// wall area is 78.4. With 10 percent each for nnf and vf, nf is 52.8, ngf 59.04 and bgfa 67.68.
void measureRoom(Dice& dice, Row& room, int usualArea, Decimal height)
{
    const auto& rm = din277rm;
    const Decimal main = percentOf(Decimal::fromUnits(usualArea), dice.between(85, 120));
    const Decimal width = Decimal::fromUnits(usualArea < 30 ? 4 : usualArea < 100 ? 6 : 11);
    const Decimal length = main.dividedRounded(width);
    room.set({{rm.hnf, main},
              {rm.nnf, percentOf(main, dice.between(4, 12))},
              {rm.ff, percentOf(main, 3)},
              {rm.vf, percentOf(main, dice.between(8, 16))},
              {rm.kgf, percentOf(main, 18)},
              {rm.fensterfl, percentOf(main, 14)},
              {rm.treppenfl, percentOf(main, 2)},
              {rm.hoehe1, height},
              {rm.hoehe2, height},
              {rm.laenge, length},
              {rm.breite, width},
              {rm.umfang, (length + width) * 2}});
    // From here on each line reads figures set before it, so the order must stay: nf, ngf, bgfa,
    // and then the volumes that rest on them.
    room.set(rm.nf, room[rm.hnf] + room[rm.nnf]);
    room.set(rm.ngf, room[rm.nf] + room[rm.ff] + room[rm.vf]);
    room.set(rm.bgfa, room[rm.ngf] + room[rm.kgf]);
    room.set(rm.wandfl, room[rm.umfang].timesRounded(height));
    room.set(rm.nri, room[rm.ngf].timesRounded(height));
    room.set(rm.bri, room[rm.bgfa].timesRounded(height + 0.4_dec));
}

// The reference to the storey is used while rooms are added to the shop, so earlier rows must stay
// in place when new ones come.
const Row& addStorey(Workshop& shop, const Building& building, const Storey& plan, const Row& body,
                     Parts& first)
{
    const Decimal height = building.type.isSacred && plan.level == 0 ? 7.5_dec : 2.8_dec;
    Row& storey = addPart(shop, din277gs, building, plan.title);
    // Zero means that no storey has been noted yet, so later storeys and bodies leave the first
    // key alone.
    if (first.storey == 0)
        first.storey = storey.key();
    storey.set({{din277gs.din_id, body.key()},
                {din277gs.ebene, plan.level},
                {din277gs.anzahl, int(plan.rooms.size())},
                {din277gs.hoehe1, height},
                {din277gs.hoehe2, height},
                {din277gs.dlmax, 500_dec}});
    for (const auto& [title, area] : plan.rooms) {
        Row& room = addPart(shop, din277rm, building, title);
        room.set(din277rm.din_id, storey.key());
        if (first.room == 0)
            first.room = room.key();
        measureRoom(shop.dice, room, area, height);
        addUp(storey, room, roomFigures);
    }
    // Both figures rest on the sums of the rooms and so follow the loop. Storeys below ground get
    // no facade.
    if (plan.level >= 0)
        storey.set(din277gs.fassadefl, percentOf(storey[din277gs.wandfl], 65));
    // The roof is hung on the ground storey alone, so that further storeys do not count it again.
    if (plan.level == 0)
        storey.set(din277gs.dachfl, percentOf(storey[din277gs.bgfa], 140));
    return storey;
}

// The bounds are inclusive and ascending, and the first match wins: 1800 gives "1501 bis 1800",
// 1801 the class after it.
QString ageClass(int built)
{
    const std::pair<int, QString> classes[] = {{1500, "1500 und früher"}, {1800, "1501 bis 1800"},
                                               {1918, "1801 bis 1918"},   {1948, "1919 bis 1948"},
                                               {1978, "1949 bis 1978"},   {2000, "1979 bis 2000"}};
    for (const auto& [last, title] : classes) {
        if (built <= last)
            return title;
    }
    return "2001 und später";
}

Row& addBody(Workshop& shop, const Building& building, const Body& plan, Parts& first)
{
    const auto& bk = din277bk;
    Row& body = addPart(shop, bk, building, plan.title);
    if (first.body == 0)
        first.body = body.key();
    body.set(bk.anzahl, int(plan.storeys.size()));
    for (const Storey& storeyPlan : plan.storeys) {
        const Row& storey = addStorey(shop, building, storeyPlan, body, first);
        addUp(body, storey, roomFigures);
        addUp(body, storey, storeyFigures);
        // The comparison counts as one or zero. The ground storey, level 0, is in neither count.
        raise(body, bk.anzahlogs, storeyPlan.level > 0);
        raise(body, bk.anzahlugs, storeyPlan.level < 0);
        if (storeyPlan.level == 0)
            body.set(bk.bebautfl, storey[din277gs.bgfa]);
    }
    // These need the built-over area that the loop took from the ground storey.
    body.set(bk.versfl, percentOf(body[bk.bebautfl], 125));
    body.set(bk.unversfl, percentOf(body[bk.bebautfl], 210));
    return body;
}

} // namespace

// The object's year of building and its listing must be set before, as the bodies take their age
// class and listing from it.
void addAreas(Workshop& shop, const Building& building, const Row& object)
{
    const auto& obj = din277obj;
    Row& whole = shop.add(obj, {{obj.obj_id, building.id},
                                {obj.autosum, true},
                                {obj.anzahl, int(building.type.bodies.size())},
                                {obj.info, "Flächen nach dem Aufmaß der letzten Baubegehung."}});
    Parts first;
    for (const Body& plan : building.type.bodies) {
        Row& body = addBody(shop, building, plan, first);
        body.set(din277bk.denkmal, object[objekte.denkmal]);
        body.set(din277bk.akl_id, shop.entry(lib_bakl, ageClass(object[objekte.erbvon])));
        addUp(whole, body, roomFigures);
        addUp(whole, body, storeyFigures);
        addUp(whole, body, bodyFigures);
        raise(whole, obj.anzahlogs, body[din277bk.anzahlogs]);
        raise(whole, obj.anzahlugs, body[din277bk.anzahlugs]);
    }
    // The plot is the sealed and the unsealed area together. A built-over area of 100 gives 125
    // and 210, hence a plot of 335, of which 235 are not built over.
    const Decimal plot = whole[obj.versfl] + whole[obj.unversfl];
    whole.set({{obj.grubufl, plot.rounded()},
               {obj.katfl, plot},
               {obj.unbebautfl, plot - whole[obj.bebautfl]}});
    addAssessments(shop, building.id, first);
}

} // namespace fondara::example

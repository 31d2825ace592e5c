/*
 * Checks what the views over objects, structure and estimates show, and what goes along when a
 * record is deleted. Live and planned links sit side by side in a row, and a view follows one set
 * of them. Rows are read through selection, whose nObjId names the current object and is set
 * before rows are added for it.
 */
#include "objects/tables/object_views.h"

#include "objects/tables/inventory_views.h"
#include "support/data_test.h"

namespace fondara {
namespace {

using namespace db;

class ObjectViewsTest : public DataTest
{
protected:
    int add(const LibraryTable& table, const QString& title, Assignments links = {})
    {
        links.push_back({table.titel, title});
        return store->insert(table, links);
    }
    // at(0) throws on an empty view, so a missing row ends the test instead of being compared.
    Row firstOf(const View& view) { return store->rows(view, selection).at(0); }
};
ON_BOTH_ENGINES(ObjectViewsTest);

TEST_P(ObjectViewsTest, LiveViewsFollowTheLiveLinksAndPlanningViewsThePlanned)
{
    const int north = add(ebene2, "Nord");
    const int south = add(ebene2, "Süd");
    // Au lies in Nord now and in Süd by plan, so eb3 and eb3p must differ. It and Altdorf come
    // first by title as well as by insertion, which suits firstOf.
    const int live = add(ebene3, "Au", {{ebene3.e2_id, north}, {ebene3.e2p_id, south}});
    const int planned = add(ebene3, "Berg");
    // Only the planned payment office is set, so eb4 shows none and eb4p shows Rentamt.
    const int parish =
        add(ebene4, "Altdorf", {{ebene4.e3_id, live}, {ebene4.kassep_id, add(kasse, "Rentamt")}});
    const int newParish = add(ebene4, "Neudorf", {{ebene4.e3_id, live}, {ebene4.e3p_id, planned}});
    const int clerk = store->insert(sachbear, {{sachbear.bezeich_sb, "Pfeil"}});
    store->insert(objekte, {{objekte.strue_id, parish},
                            {objekte.struep_id, newParish},
                            {objekte.sb_id, clerk},
                            {objekte.fsbp_id, clerk}});

    EXPECT_EQ(firstOf(eb3)[eb3.ebene2], "Nord");
    EXPECT_EQ(firstOf(eb3p)[eb3p.ebene2], "Süd");
    EXPECT_EQ(firstOf(eb4)[eb4.kasse], "");
    EXPECT_EQ(firstOf(eb4p)[eb4p.kasse], "Rentamt");

    const Row object = firstOf(objektev);
    EXPECT_EQ(object[objektev.ebene2], "Nord");
    EXPECT_EQ(object[objektev.eb2id], north);
    EXPECT_EQ(object[objektev.eb3id], live);

    const auto linksIn = [&](const ObjectLinkView& view) {
        const Row row = firstOf(view);
        return QStringList{row[view.ebene3], row[view.ebene4], row[view.fatsb], row[view.fitsb]};
    };
    EXPECT_EQ(linksIn(objstruv), QStringList({"Au", "Altdorf", "Pfeil", ""}));
    // The way leads to Neudorf and over its planned link to Berg, though its live link is Au. The
    // clerk moves from fatsb to fitsb because only sb_id and fsbp_id are set.
    EXPECT_EQ(linksIn(objstrupv), QStringList({"Berg", "Neudorf", "", "Pfeil"}));
}

TEST_P(ObjectViewsTest, TheEstimateListsTheCurrentObjectByBodyAndCostGroup)
{
    const int other = store->insert(objekte);
    selection.nObjId = store->insert(objekte);
    const int body = store->insert(din277bk);
    const auto estimate = [&](int bodyId, int number) {
        const int group = store->insert(kgdin276, {{kgdin276.kgrp, number}});
        return store->insert(bkkstsch, {{bkkstsch.bk_id, bodyId}, {bkkstsch.kgrp_id, group}});
    };
    const int plant = estimate(body, 400);
    const int walls = estimate(body, 330);
    const int grounds = estimate(0, 500);
    const int withoutGroup = store->insert(bkkstsch, {{bkkstsch.bk_id, body}});
    store->insert(bkkstsch, {{bkkstsch.obj_id, other}});

    std::vector<int> keys;
    for (const Row& row : store->rows(bkkstschv, selection))
        keys.push_back(row.key());
    // Whatever the order of insertion, the rows come by body, then by group number: body 0 first,
    // then within the body the row without a group, 330 and 400.
    EXPECT_EQ(keys, std::vector({grounds, withoutGroup, walls, plant}));
}

TEST_P(ObjectViewsTest, ADeletedBodyOrObjectTakesItsRowsWithIt)
{
    selection.nObjId = store->insert(objekte);
    const int body = store->insert(din277bk);
    const int storey = store->insert(din277gs, {{din277gs.din_id, body}});
    const int room = store->insert(din277rm, {{din277rm.din_id, storey}});
    store->insert(bestand_rm, {{bestand_rm.rm_id, room}});
    store->insert(bestand_bk, {{bestand_bk.bk_id, body}});
    // bestand_bk gets a second row here, one that names no body: it outlives the body and goes
    // only with the object.
    const std::vector<const Table*> ofTheObject{&bestand_bk, &din277obj, &nutzung, &kataster};
    for (const Table* table : ofTheObject)
        store->insert(*table);

    store->remove(din277bk, body);
    // The deletion passes through the storey to the room and on to the room's inventory.
    EXPECT_FALSE(store->any(din277rm) || store->any(bestand_rm));
    EXPECT_EQ(store->count(bestand_bk), 1);

    store->remove(objekte, selection.nObjId);
    for (const Table* table : ofTheObject)
        EXPECT_FALSE(store->any(*table)) << qPrintable(table->name());
}

} // namespace
} // namespace fondara

/*
 * Checks three small helpers: the payment office of a parish, moving a cursor to an object, and
 * filling a placeholder in a text.
 */
#include "objects/logic/object_lookups.h"

#include "objects/tables/objects.h"
#include "support/data_test.h"

namespace fondara {
namespace {

using namespace db;

using ObjectLookupsTest = DataTest;
ON_BOTH_ENGINES(ObjectLookupsTest);

TEST_P(ObjectLookupsTest, AParishNamesItsPaymentOffice)
{
    const int office = store->insert(kasse, {{kasse.titel, "Rentamt"}});
    EXPECT_EQ(getKasse(*store, store->insert(ebene4, {{ebene4.kasse_id, office}})), "Rentamt");
    EXPECT_EQ(getKasse(*store, store->insert(ebene4)), "");
}

TEST_P(ObjectLookupsTest, AnObjectThatWasJustAddedIsFound)
{
    const Selection none;
    Cursor objects(objekte, "objekte", store.get(), none);
    store->insert(objekte);
    objects.requery();
    // Added after the requery, so the cursor has not read this object yet when positioniereObjekt
    // looks for it.
    const int added = store->insert(objekte);
    EXPECT_TRUE(positioniereObjekt(objects, added));
    EXPECT_EQ(objects.key(), added);
    EXPECT_FALSE(positioniereObjekt(objects, 99));
}

TEST_P(ObjectLookupsTest, OnlyTheFileReferenceIsAPlaceholder)
{
    const int object = store->insert(objekte, {{objekte.az, " 12/3"}});
    // Every #OAZ# becomes the file reference without its leading blank.
    EXPECT_EQ(platzhalter(*store, "#OAZ#, #X#, #OAZ#", "#OAZ#", object), "12/3, #X#, 12/3");
    // Asked for #X#, it leaves even #OAZ# as it is.
    EXPECT_EQ(platzhalter(*store, "#OAZ#, #X#", "#X#", object), "#OAZ#, #X#");
}

} // namespace
} // namespace fondara

/*
 * Checks how addresses are tied to the levels of the church structure and handed on to statements.
 * The fixture stores one chain from provostship down to object, plus one address; the tests link,
 * unlink and export that address, and links() counts the link rows to show what was written.
 * Letter addresses are composed from address fields alone.
 */
#include "objects/logic/addresses.h"

#include "costs/tables/statements.h"
#include "objects/tables/addresses.h"
#include "objects/tables/objects.h"
#include "support/data_test.h"

namespace fondara {
namespace {

using namespace db;
using enum Strukturebene;

class AddressesTest : public DataTest
{
protected:
    int addAddress(const char* name, const char* letter = "")
    {
        return store->insert(
            adressen, {{adressen.adresse1, QString(name)}, {adressen.anschrift, QString(letter)}});
    }
    int links() { return store->count(vk_adressen); }

    // The members are set up in the order of their declaration, and later ones use the keys of
    // earlier ones, so the order must stay.
    const int provostship = store->insert(ebene2, {{ebene2.titel, "Nord"}});
    const int office = store->insert(kasse, {{kasse.titel, "Rentamt"}});
    const int deanery = store->insert(ebene3, {{ebene3.e2_id, provostship}});
    const int parish = store->insert(ebene4, {{ebene4.e3_id, deanery}, {ebene4.kasse_id, office}});
    const int objnr = store->insert(objekte, {{objekte.strue_id, parish}});
    const int lukas = addAddress("Kirchengemeinde Lukas", "Kirchengemeinde Lukas\rAm Anger 1");
};
ON_BOTH_ENGINES(AddressesTest);

TEST_P(AddressesTest, AnObjectHasTheChainOfItsParish)
{
    const AddressChain chain = chainOfObject(*store, objnr);
    // Slots 1 to 5 run from the provostship to the object; slot 0 is left out of the comparison.
    EXPECT_EQ(std::vector(chain.ids.begin() + 1, chain.ids.begin() + 6),
              (std::vector{provostship, deanery, parish, office, objnr}));
    EXPECT_EQ(chain.objnr, objnr);
    // A chain that starts at a deanery has 0 for the parish below it, and an unknown object gives
    // the ids of an empty chain.
    EXPECT_EQ(chainOfDeanery(*store, deanery)[Kirchengemeinde], 0);
    EXPECT_EQ(chainOfObject(*store, 999).ids, AddressChain().ids);
}

TEST_P(AddressesTest, AnAddressIsLinkedOnceToARecordAndNeverToNoLevel)
{
    // The value tells whether a link was written: false if it exists already. A missing level,
    // record or address makes the Result itself a failure.
    EXPECT_EQ(*linkAddress(*store, lukas, Kirchengemeinde, parish, objnr), true);
    EXPECT_EQ(*linkAddress(*store, lukas, Kirchengemeinde, parish, objnr), false);
    EXPECT_EQ(*linkAddress(*store, lukas, Objekt, objnr, objnr), true);
    EXPECT_EQ(links(), 2);

    for (const auto& [level, record] : {std::pair{Strukturebene(0), 0}, {Objekt, 0}})
        EXPECT_FALSE(linkAddress(*store, lukas, level, record, objnr));
    EXPECT_EQ(linkAddress(*store, 0, Objekt, objnr, objnr).message(),
              "Bitte vorher Adresse auswählen!");
    EXPECT_EQ(links(), 2);

    EXPECT_TRUE(unlinkAddress(*store, lukas, Kirchengemeinde, parish));
    EXPECT_FALSE(unlinkAddress(*store, lukas, Kirchengemeinde, parish));
    EXPECT_EQ(links(), 1);
}

TEST_P(AddressesTest, ALinkWithoutItsAddressIsDroppedWhenTheLinksAreRead)
{
    const int gone = addAddress("Gone");
    for (const int address : {lukas, gone})
        ASSERT_TRUE(bool(linkAddress(*store, address, Objekt, objnr, objnr)));
    store->remove(adressen, gone);
    // The links are read before they are counted: afterwards only one of the two link rows is
    // left.
    const std::vector<Row> shown = linkedAddresses(*store, Objekt, objnr);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front().key(), lukas);
    EXPECT_EQ(links(), 1);
}

TEST_P(AddressesTest, ADraftStatementTakesTheAddressAndAValidOneKeepsItsOwn)
{
    const int draft = store->insert(kf, {{kf.anschrift, "alt"}});
    const int valid = store->insert(kf, {{kf.anschrift, "alt"}, {kf.gueltig, true}});
    EXPECT_EQ(*exportAddressToStatement(*store, draft, lukas), true);
    EXPECT_EQ(*exportAddressToStatement(*store, valid, lukas), false);

    // The failed export comes after the good one, so the row read below also shows that it left
    // address and text alone.
    const Result<bool> none = exportAddressToStatement(*store, draft, 0);
    EXPECT_EQ(none.message(), "Bitte vorher Adresse auswählen!");
    const Row handed = store->find(kf, draft).value();
    EXPECT_EQ(std::pair(handed[kf.adrs_id], handed[kf.anschrift]),
              std::pair(lukas, QString("Kirchengemeinde Lukas\rAm Anger 1")));
    EXPECT_EQ(store->find(kf, valid).value()[kf.anschrift], "alt");
}

TEST_P(AddressesTest, TheLetterAddressEndsItsLinesInABareReturn)
{
    struct Case
    {
        Assignments fields;
        QString letter;
    };
    // An empty adresse2 gives no line. In the second case the post box with its postcode 35001
    // takes the place of the street. In the third there is no town, so the postcode is dropped and
    // an empty line stays.
    const Case cases[] = {
        {{{adressen.adresse1, " Pfarramt "},
          {adressen.strasse, "Kirchweg 2"},
          {adressen.plz, "35037"},
          {adressen.ort, "Marburg"}},
         "Pfarramt\rKirchweg 2\r35037 - Marburg\r"},
        {{{adressen.adresse1, "Rentamt"},
          {adressen.adresse3, "Kasse"},
          {adressen.strasse, "Kirchweg 2"},
          {adressen.plzp, "35001"},
          {adressen.postfach, "12 34"},
          {adressen.ort, "Marburg"}},
         "Rentamt\rKasse\rPostfach: 12 34\r35001 - Marburg\r"},
        {{{adressen.adresse1, "Ohne Ort"}, {adressen.plzp, "35001"}}, "Ohne Ort\r\r"},
    };
    for (const Case& each : cases)
        EXPECT_EQ(composeAnschrift(store->newRow(adressen, each.fields)), each.letter);
}

} // namespace
} // namespace fondara

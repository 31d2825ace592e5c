/*
 * Builds the church structure of the example data from the top down: provostships with a payment
 * office each, deaneries dealt out among them, parishes dealt out among the deaneries, and apart
 * from these the firms that send invoices. Each level refers to the keys of the one above, which
 * the workshop gives out as soon as a row is added, so nothing has to be stored in between. Names
 * and postcodes follow from running numbers, while streets, telephone numbers and dates are drawn
 * from the shared dice, so the order of calls shapes the data.
 */
#include "example/regions.h"

#include "example/names.h"
#include "objects/tables/addresses.h"
#include "shell/tables/libraries.h"

namespace fondara::example {

using namespace db;

namespace {

// Throws no dice, so the address column, the letter and the parish get the same code for the same
// number.
QString postcodeOf(int village)
{
    // Every fifth begins with a nought, which must survive wherever a postcode is handled.
    const int base = village % 5 == 4 ? 7'300 : 37'100;
    // The remainder keeps the offset between 0 and 689. Village 4 gives 7300 + 52 = 7352, padded
    // to 07352; village 5 gives 37100 + 65 = 37165.
    return QString::number(base + village * 13 % 690).rightJustified(5, u'0');
}

// The row stays pending in the workshop, so the reference may be used only until the next flush().
Row& addAddress(Workshop& shop, const QString& name, const QString& office, int village)
{
    const QString street = streetAndNumber(shop.dice);
    const QString town = villageName(village);
    // Without an office the letter goes straight from the name to the street, with no blank line
    // between them.
    const QString lines = office.isEmpty() ? name : name + u'\r' + office;
    const QString letter =
        lines + u'\r' + street + u'\r' + postcodeOf(village) + " - " + town + u'\r';
    return shop.add(adressen, {{adressen.titel, name},
                               {adressen.adresse1, name},
                               {adressen.adresse2, office},
                               {adressen.strasse, street},
                               {adressen.plz, postcodeOf(village)},
                               {adressen.ort, town},
                               {adressen.anrede, "Sehr geehrte Damen und Herren"},
                               {adressen.telefon1, phoneNumber(shop.dice)},
                               {adressen.email, mailAddress(name)},
                               {adressen.anschrift, letter},
                               {adressen.auto_, true},
                               {adressen.datum, shop.dayIn(shop.firstYear())}});
}

// Ties an address to a record through a row of its own. The level goes with the key because vk_id
// takes keys from several tables, such as ebene2 and kasse, and a bare number would not tell which
// one is meant. Handing the address back lets the call stand inside an initializer, as in
// addRegions().
const Row& linked(Workshop& shop, const Row& address, Strukturebene level, const Row& record)
{
    shop.add(vk_adressen, {{vk_adressen.adress_id, address.key()},
                           {vk_adressen.vk_ebene, level},
                           {vk_adressen.vk_id, record.key()}});
    return address;
}

// Counts from one and pads to at least the given digits: number 0 with two digits gives 01. Longer
// numbers are not cut, so number 9 with one digit gives 10.
QString shortId(int number, int digits)
{
    return QString::number(number + 1).rightJustified(digits, u'0');
}

// Also holds a provostship while the deaneries are made; its office and state are then handed down
// unchanged to each deanery below it.
struct Deanery
{
    int id;
    int office;
    int state;
};

std::vector<Deanery> addDeaneries(Workshop& shop)
{
    std::vector<Deanery> provostships;
    for (int number = 0; number < shop.scale.provostships; ++number) {
        const QString name = provostshipName(number);
        const Row& row = shop.add(ebene2, {{ebene2.titel, name}, {ebene2.kn, shortId(number, 1)}});
        const Row& office = shop.add(kasse, {{kasse.titel, "Kirchenkasse " + name}});
        linked(shop, addAddress(shop, "Propstei " + name, "", number), Strukturebene::Propstei,
               row);
        linked(shop, addAddress(shop, office[kasse.titel], "", number),
               Strukturebene::Zahlungsabwickler, office);
        const int state = shop.entry(lib_bula, number % 3 == 2 ? "Thüringen" : "Niedersachsen");
        provostships.push_back({row.key(), office.key(), state});
    }

    std::vector<Deanery> deaneries;
    for (int number = 0; number < shop.scale.deaneries; ++number) {
        // Deals the deaneries out in turn: with three provostships, number 4 goes to 4 % 3 = 1.
        // There must be a provostship as soon as there is a deanery.
        const Deanery& above = provostships[number % provostships.size()];
        // Current and planned provostship are the same here; a differing plan is given to parishes
        // only.
        const Row& row = shop.add(ebene3, {{ebene3.titel, deaneryName(number)},
                                           {ebene3.kn, shortId(number, 2)},
                                           {ebene3.e2_id, above.id},
                                           {ebene3.e2p_id, above.id}});
        linked(shop, addAddress(shop, "Dekanat " + deaneryName(number), "", number),
               Strukturebene::Dekanat, row);
        deaneries.push_back({row.key(), above.office, above.state});
    }
    return deaneries;
}

} // namespace

// The parishes keep pointers into the vectors of staff, so staff must outlive them and its vectors
// must not grow meanwhile. Both vectors need at least one clerk.
std::vector<Parish> addRegions(Workshop& shop, const Staff& staff)
{
    const std::vector<Deanery> deaneries = addDeaneries(shop);
    std::vector<Parish> parishes;
    // Whole division: 100 objects at 3 to a parish give 33 parishes.
    for (int number = 0; number < shop.scale.objects / shop.scale.objectsPerParish; ++number) {
        const size_t place = number % deaneries.size();
        const Deanery& deanery = deaneries[place];
        // A few parishes are to move, so that the planned structure has something to show.
        const Deanery& planned = deaneries[(place + (number % 9 == 7)) % deaneries.size()];
        const QString village = villageName(number);
        // With four deaneries, parish 7 belongs to place 3 and is planned for (3 + 1) % 4 = 0. The
        // payment office follows the deanery in both structures.
        const Row& row = shop.add(ebene4, {{ebene4.titel, village},
                                           {ebene4.kn, shortId(number, 4)},
                                           {ebene4.e3_id, deanery.id},
                                           {ebene4.kasse_id, deanery.office},
                                           {ebene4.e3p_id, planned.id},
                                           {ebene4.kassep_id, planned.office}});
        const Row& address = addAddress(shop, "Kirchengemeinde " + village, "Pfarramt", number);
        // The clerks are picked by the place of the deanery, not by the number of the parish, so
        // parishes of one deanery share them. The address is copied, and later changes to the
        // pending row do not reach the copy.
        parishes.push_back({row.key(), village, postcodeOf(number), deanery.state,
                            linked(shop, address, Strukturebene::Kirchengemeinde, row),
                            &staff.technical[place % staff.technical.size()],
                            &staff.financial[place % staff.financial.size()]});
    }
    return parishes;
}

std::map<QString, std::vector<int>> addCreditors(Workshop& shop, const QStringList& trades)
{
    std::map<QString, std::vector<int>> creditors;
    int number = 0;
    for (const QString& trade : trades) {
        for (const char* form : {" GmbH", ""}) {
            // The number moves on within the name, so the address already uses the next one: the
            // first firm takes surname 7 and village 1, the second surname 8 and village 2.
            const QString name = trade + u' ' + surname(7 + number++) + form;
            creditors[trade].push_back(addAddress(shop, name, "", number).key());
        }
    }
    return creditors;
}

} // namespace fondara::example

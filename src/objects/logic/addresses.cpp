/*
 * Composes letter addresses, finds the structure records above a deanery, parish or object, and
 * maintains the links between addresses and records. The chain functions build on one another: an
 * object leads to its parish, and a parish to its deanery. Linking, unlinking and listing work on
 * the same link table, and exporting writes an address into a cost statement.
 */
#include "objects/logic/addresses.h"

#include "costs/tables/statements.h"
#include "objects/tables/addresses.h"
#include "objects/tables/objects.h"

namespace fondara {

using namespace db;

namespace {

constexpr QChar carriageReturn = u'\r';

// These three values identify a link. The object number is not among them, so linking the same
// record again with another objnr counts as already linked.
Predicate linkOf(int addressId, Strukturebene level, int recordId)
{
    return vk_adressen.adress_id == addressId && vk_adressen.vk_ebene == level
           && vk_adressen.vk_id == recordId;
}

// Both ends of the range are included.
bool isLevel(Strukturebene level)
{
    return int(level) >= int(Strukturebene::Propstei)
           && int(level) <= int(Strukturebene::Kostenposition);
}

} // namespace

QString composeAnschrift(const Row& address)
{
    const auto part = [&](const Column<QString>& column) { return address[column].trimmed(); };
    QString letter;
    for (const auto* line : {&adressen.adresse1, &adressen.adresse2, &adressen.adresse3}) {
        if (!part(*line).isEmpty())
            letter += part(*line) + carriageReturn;
    }
    // The post office box is used only when both it and its own postcode are filled; otherwise
    // street and ordinary postcode apply. Box "1234", postcode "24001" and town "Kiel" give
    // "Postfach: 1234", a carriage return, then "24001 - Kiel" and a last carriage return.
    if (!part(adressen.plzp).isEmpty() && !part(adressen.postfach).isEmpty()) {
        letter += "Postfach: " + part(adressen.postfach) + carriageReturn + part(adressen.plzp);
    } else {
        letter += part(adressen.strasse) + carriageReturn;
        letter += part(adressen.plz);
    }
    // The town continues the postcode's line. Without a town, the text ends after the postcode
    // with no carriage return.
    if (!part(adressen.ort).isEmpty())
        letter += " - " + part(adressen.ort) + carriageReturn;
    return letter;
}

AddressChain chainOfDeanery(Store& data, int deanery)
{
    AddressChain chain;
    // An unknown deanery leaves the whole chain at 0, including the deanery's own place.
    if (const std::optional<Row> row = data.find(ebene3, deanery)) {
        chain[Strukturebene::Propstei] = (*row)[ebene3.e2_id];
        chain[Strukturebene::Dekanat] = deanery;
    }
    return chain;
}

AddressChain chainOfParish(Store& data, int parish)
{
    const std::optional<Row> row = data.find(ebene4, parish);
    if (!row)
        return {};
    AddressChain chain = chainOfDeanery(data, (*row)[ebene4.e3_id]);
    // Set even when the deanery was not found, so a chain can hold a parish with 0 above it.
    chain[Strukturebene::Kirchengemeinde] = parish;
    chain[Strukturebene::Zahlungsabwickler] = (*row)[ebene4.kasse_id];
    return chain;
}

AddressChain chainOfObject(Store& data, int objnr)
{
    const std::optional<Row> object = data.find(objekte, objnr);
    if (!object)
        return {};
    AddressChain chain = chainOfParish(data, (*object)[objekte.strue_id]);
    // The object's number is kept twice, at its level and in objnr.
    chain[Strukturebene::Objekt] = chain.objnr = objnr;
    return chain;
}

std::vector<Row> linkedAddresses(Store& data, Strukturebene level, int recordId)
{
    const Predicate ofRecord = vk_adressen.vk_ebene == level && vk_adressen.vk_id == recordId;
    const std::vector<Row> links =
        data.rows(from(vk_adressen).where(ofRecord).orderBy({vk_adressen.lfdnr}));
    std::vector<Row> addresses;
    std::vector<int> dangling;
    for (const Row& link : links) {
        if (std::optional<Row> address = data.find(adressen, link[vk_adressen.adress_id]))
            addresses.push_back(std::move(*address));
        else
            dangling.push_back(link.key());
    }
    // Dangling links are only collected in the loop and then removed together in one call.
    if (!dangling.empty())
        data.remove(vk_adressen, in(vk_adressen.lfdnr, dangling));
    return addresses;
}

Result<bool> linkAddress(Store& data, int addressId, Strukturebene level, int recordId, int objnr)
{
    if (addressId <= 0)
        return refuse("Bitte vorher Adresse auswählen!");
    if (!isLevel(level) || recordId <= 0)
        return refuse("Bitte vorher eine Ebene auswählen, der die Adresse zugeordnet wird!");
    // Check and insertion share one transaction. An existing link gives false as an ordinary
    // result, not a refusal.
    return data.transaction([&] {
        if (data.any(vk_adressen, linkOf(addressId, level, recordId)))
            return false;
        data.insert(vk_adressen, {{vk_adressen.adress_id, addressId},
                                  {vk_adressen.vk_ebene, level},
                                  {vk_adressen.vk_id, recordId},
                                  {vk_adressen.obj_id, objnr}});
        return true;
    });
}

bool unlinkAddress(Store& data, int addressId, Strukturebene level, int recordId)
{
    return data.remove(vk_adressen, linkOf(addressId, level, recordId)) > 0;
}

Result<bool> exportAddressToStatement(Store& data, int statementId, int addressId)
{
    if (addressId <= 0)
        return refuse("Bitte vorher Adresse auswählen!");
    return data.transaction([&]() -> Result<bool> {
        const std::optional<Row> statement = data.find(kf, statementId);
        const std::optional<Row> address = data.find(adressen, addressId);
        if (!address)
            return refuse("Bitte vorher Adresse auswählen!");
        // False covers an unknown statement as well as a valid one; a missing address has already
        // been refused.
        if (!statement || (*statement)[kf.gueltig])
            return false;
        // The letter address is written into the statement beside the key, so the statement
        // carries its own text.
        data.update(kf, statementId,
                    {{kf.adrs_id, addressId}, {kf.anschrift, (*address)[adressen.anschrift]}});
        return true;
    });
}

} // namespace fondara

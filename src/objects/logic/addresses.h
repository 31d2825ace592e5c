#pragma once

// Addresses and their links to the records of the ten structure levels.

#include "objects/tables/structure.h"
#include "store/store.h"

#include <array>

namespace fondara {

/// The letter address that the fields of an address make: its lines end in a bare carriage return,
/// as the letters expect.
QString composeAnschrift(const Row& address);

/// The records above and at a level, by level: ids[1] the provostship up to ids[10] the cost
/// position. 0 where the chain does not reach.
struct AddressChain
{
    std::array<int, 11> ids{};
    int objnr = 0; ///< the object, where the chain has one

    int& operator[](Strukturebene level) { return ids.at(size_t(level)); }
    int operator[](Strukturebene level) const { return ids.at(size_t(level)); }
};

/// The provostship of a deanery, and the deanery.
AddressChain chainOfDeanery(Store& data, int deanery);
/// Provostship, deanery, the parish and its payment office.
AddressChain chainOfParish(Store& data, int parish);
/// The chain of the object's parish, and the object.
AddressChain chainOfObject(Store& data, int objnr);

/// The addresses linked to one record, in the order in which they were linked. A link whose
/// address is gone is deleted on the way.
std::vector<Row> linkedAddresses(Store& data, Strukturebene level, int recordId);

/// Links an address to a record. One link per address, level and record: false, changing
/// nothing, when it is linked already. Refused without an address or a record.
Result<bool> linkAddress(Store& data, int addressId, Strukturebene level, int recordId, int objnr);

/// False when there was no such link.
bool unlinkAddress(Store& data, int addressId, Strukturebene level, int recordId);

/// Hands an address to a final cost statement: its key and its letter address. A valid statement
/// is left as it is, which gives false. Refused without an address.
Result<bool> exportAddressToStatement(Store& data, int statementId, int addressId);

} // namespace fondara

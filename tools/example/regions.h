#pragma once

#include "example/staff.h"

namespace fondara::example {

struct Parish
{
    int id;
    QString village;
    QString postcode;
    int state;   ///< `lib_bula`
    Row address; ///< of its office
    // The clerks who look after its deanery.
    const Row* technical;
    const Row* financial;
};

/// Provostships, deaneries, payment offices and parishes, with their addresses.
std::vector<Parish> addRegions(Workshop& shop, const Staff& staff);

/// Firms that send invoices. Gives the keys of their addresses, by trade.
std::map<QString, std::vector<int>> addCreditors(Workshop& shop, const QStringList& trades);

} // namespace fondara::example

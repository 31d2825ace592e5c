/*
 * Builds the local result table, adding its numbered columns in loops.
 */
#include "evaluations/tables/result_table.h"

namespace fondara::db {

const Abfrage abfrage;

Abfrage::Abfrage() : Table("abfrage", Place::Local)
{
    takesValuesUnchecked();
    // Names count from 1 but positions from 0: btrg(1) reads element 0, named btrg1.
    for (int number = 1; number <= amountCount; ++number)
        m_amounts.emplace_back(money("btrg" + QByteArray::number(number)));
    for (int number = 1; number <= amountCount; ++number)
        m_shares.emplace_back(decimal("przb" + QByteArray::number(number), 2));
}

} // namespace fondara::db

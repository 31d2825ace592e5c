#pragma once

#include "store/row.h"

namespace fondara {

/// The beginnings of an object's texts, in any letter case. An empty one restricts nothing.
struct ObjectSearch
{
    QString objart = {};
    QString plz = {}; ///< compared as a number
    QString ort = {};
    QString wopla = {};
    QString strasse = {};
    QString ebene2 = {};
    QString ebene3 = {};
    QString ebene4 = {};

    /// A condition on `objects`, the rows of `objektev`; its postcodes are taken from them.
    Predicate condition(const std::vector<Row>& objects) const;
};

/// By the number with which the postcode begins.
void sortByPostcode(std::vector<Row>& objects);

} // namespace fondara

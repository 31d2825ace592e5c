#pragma once

#include <QString>

namespace fondara {

class Store;

/// The cost groups by DIN 276 in their three levels, some plant classes and kinds below them, and
/// the libraries that estimate and inventory choose from. Adds them only to a store without a
/// catalogue.
void addCatalogueRows(Store& store);

/// The display texts of catalogue entries: "331 Tragende Außenwände" and "01 Fenster aus Holz".
QString costGroupText(int kgrp, const QString& titel);
QString plantClassText(int ak, const QString& titel);

} // namespace fondara

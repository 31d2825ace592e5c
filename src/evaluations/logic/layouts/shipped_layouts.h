#pragma once

// The layouts that an installation starts with: one for every report id whose window exists, each
// preselected for its id.

#include "office/report/layout.h"

#include <functional>

namespace fondara::layouts {

struct ShippedLayout
{
    int repId;
    QString titel;
    /// In the report folder, with its extension.
    QString file;
    /// The data method that prepares what it prints; empty for none.
    QString methode;
    std::function<report::Layout()> build;
};

/// In the order of their ids.
const std::vector<ShippedLayout>& shippedLayouts();

// By group of windows.
std::vector<ShippedLayout> accountLayouts();
std::vector<ShippedLayout> projectLayouts();
std::vector<ShippedLayout> objectLayouts();
std::vector<ShippedLayout> archiveLayouts();

} // namespace fondara::layouts

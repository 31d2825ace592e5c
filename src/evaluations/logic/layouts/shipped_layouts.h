#pragma once

// The layouts that an installation starts with: at least one for every report id whose window
// exists, one of them preselected for its id.

#include "office/report/layout.h"

#include <functional>
#include <set>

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
    /// Preselected for its id, where the id has no standard layout yet.
    bool isStandard = true;
};

/// In the order of their ids.
const std::vector<ShippedLayout>& shippedLayouts();
/// The cursors, in lower case, that the shipped layouts of a report id name, and which the
/// windows that print it therefore offer.
const std::set<QString>& shippedCursors(int repId);

// By group of windows.
std::vector<ShippedLayout> accountLayouts();
std::vector<ShippedLayout> projectLayouts();
std::vector<ShippedLayout> statementLayouts();
std::vector<ShippedLayout> objectLayouts();
std::vector<ShippedLayout> inventoryLayouts();
std::vector<ShippedLayout> evaluationLayouts();
std::vector<ShippedLayout> adminLayouts();
std::vector<ShippedLayout> archiveLayouts();

} // namespace fondara::layouts

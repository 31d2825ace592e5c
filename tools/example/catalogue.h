#pragma once

// The buildings that a parish has, and the works that are done on them.

#include "projects/tables/sections.h"

namespace fondara::example {

/// A part of the works that one firm does.
struct Lot
{
    QString title;
    QString trade;
    QString costGroup; ///< `lib_gew`
};

/// What one construction section does.
struct Work
{
    QString title;
    QString kind; ///< `lib_mna`
    Bereich area;
    int leastCost;
    int mostCost;
    QString fund; ///< the group account that helps with it
    std::vector<Lot> lots;
};

struct Undertaking
{
    QString title;
    QString category; ///< `lib_bgkat`
    bool improvesValue;
    std::vector<const Work*> works;
};

struct Storey
{
    QString title;
    int level;
    /// Each with its usable area in square metres.
    std::vector<std::pair<QString, int>> rooms;
};

struct Body
{
    QString title;
    std::vector<Storey> storeys;
};

struct BuildingType
{
    QString title;    ///< `lib_oa`
    QString mainUse;  ///< `lib_ofu`
    QStringList uses; ///< `lib_nua`, the largest share first
    QString grant;    ///< the sub-account from which such buildings are financed
    bool isSacred;
    int earliestYear;
    int latestYear;
    std::vector<Body> bodies;
    std::vector<Undertaking> undertakings;
};

/// Church, parsonage and parish hall come first.
const std::vector<BuildingType>& buildingTypes();
QStringList allTrades();

} // namespace fondara::example

#pragma once

#include "example/catalogue.h"
#include "example/regions.h"

namespace fondara::example {

struct Building
{
    int id;
    const BuildingType& type;
    const Parish& parish;
};

/// The object with this number, counted from 0, with its land register and usage shares.
Building addBuilding(Workshop& shop, const std::vector<Parish>& parishes, int number);

/// Bodies, storeys and rooms, whose figures add up from level to level.
void addAreas(Workshop& shop, const Building& building, const Row& object);

} // namespace fondara::example

#pragma once

// The addresses of objects, projects and their parts, and the rough cost estimate and inventory
// of the objects that are known in detail.

#include "example/workshop.h"
#include "objects/tables/structure.h"

namespace fondara::example {

/// Links an address to the record of a level.
void linkAddress(Workshop& shop, int address, Strukturebene level, int record, int objnr);

/// The parts of an object on which estimate and inventory are taken.
struct Parts
{
    int body = 0;
    int storey = 0;
    int room = 0;
};

/// Some cost groups for the body, and plant classes for body, storey and room. The figures follow
/// from the object's number, so that the dice of the other rows stay as they were.
void addAssessments(Workshop& shop, int objnr, const Parts& parts);

} // namespace fondara::example

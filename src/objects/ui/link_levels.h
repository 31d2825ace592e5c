#pragma once

#include "objects/tables/object_views.h"

namespace fondara {

/// The views that the structure editor works on: those of the live links, or those of the plan.
struct StructureViews
{
    explicit StructureViews(bool isPlan);

    const db::DeaneryView& deaneries;
    const db::ParishView& parishes;
    const db::ObjectLinkView& objects;
};

/// One of the seven kinds of link that the structure editor keeps.
struct LinkLevel
{
    const char* title;
    const char* grid;
    const View& view;
    const Column<int>& link;

    const Relation& parents; ///< what the link leads to
    const char* libraryCaption;
    const char* selectionLabel;
    std::array<const char*, 3> options; ///< all rows, those of one parent, those of none

    int reports;
    Strukturebene addressLevel;
    const char* addressTip;
};

std::vector<LinkLevel> linkLevels(const StructureViews& views);

} // namespace fondara

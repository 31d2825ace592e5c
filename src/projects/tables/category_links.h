#pragma once

#include "store/select.h"

namespace fondara::db {

/// Links a project category to an urgency. A category's oldest link gives new sections theirs.
struct VkPadlk : Table
{
    VkPadlk() : Table("vk_padlk") { unique({&id_1, &id_2}); }
    Column<int> lfdnr = key("lfdnr");
    Column<int> id_1 = integer("id_1");
    Column<int> id_2 = integer("id_2");

    const Column<int>& kategorie = id_1;
    const Column<int>& dringlichkeit = id_2;
};
extern const VkPadlk vk_padlk;

/// All links, in the order of their creation.
struct VkPadlkv : View
{
    VkPadlkv() : View("vk_padlkv", vk_padlk) {}
};
extern const VkPadlkv vk_padlkv;

} // namespace fondara::db

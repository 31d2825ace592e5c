/*
 * Defines the link table before the view, whose constructor takes it.
 */
#include "projects/tables/category_links.h"

namespace fondara::db {

const VkPadlk vk_padlk;
const VkPadlkv vk_padlkv;

} // namespace fondara::db

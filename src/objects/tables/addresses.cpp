/*
 * Defines the shared address tables, each before the view built on it.
 */
#include "objects/tables/addresses.h"

namespace fondara::db {

const Adressen adressen;
const Adressenv adressenv;
const VkAdressen vk_adressen;
const VkAdrsv vk_adrsv;

} // namespace fondara::db

#pragma once

namespace fondara {

class Desk;

/// Builds the menu bar, once, after the navigation toolbar whose actions it shows. Its entries ask
/// for rights and open windows anew after every command.
void doMenu(Desk& desk);

} // namespace fondara

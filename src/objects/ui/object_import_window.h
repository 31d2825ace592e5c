#pragma once

namespace fondara {

class Desk;

/// Takes the new objects over from the outside system's folder, and then shows all objects in a
/// plain table. Without that system's files it does nothing. False when it has failed and said so.
bool fremdObjektAbgleich(Desk& desk);

} // namespace fondara

#pragma once

#include <ioapi.h>

class QIODevice;

namespace fondara {

/// minizip's file functions over a device that is open already, so that a package is read from
/// the file that was opened and judged, and written to a file made new, rather than opened again
/// by its name. They leave the device open.
zlib_filefunc64_def zipFunctionsOver(QIODevice& device);

} // namespace fondara

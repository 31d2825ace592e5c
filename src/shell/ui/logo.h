#pragma once

#include <QIcon>

namespace fondara {

/// The program's mark, drawn so that it is sharp at every size.
QIcon logo();
QWidget& logoLabel();

} // namespace fondara

#pragma once

#include "framework/grid/grid_column.h"

#include <QSize>

namespace fondara {

/// How the library editor shows one library.
struct LibraryLayout
{
    std::vector<GridColumn> columns;
    const Field* titleField; ///< a new row gets its placeholder here
    QSize size{560, 525};
    int linesPerRow = 1;
    QString caption = {}; ///< in place of the caller's
};

LibraryLayout libraryLayout(const Relation& library);

} // namespace fondara

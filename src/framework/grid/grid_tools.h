#pragma once

#include "framework/grid/grid.h"

namespace fondara {

/// Gives a run of rows the opposite of the current row's `marker`, as Shift with End, Home, Down,
/// Up, Page Down or Page Up does, and moves on as that key would. `steps` is the length of a page.
/// `countMarks` hears of each row marked.
void selectMarker(Cursor& rows, Qt::Key key, int steps,
                  const std::function<void(bool mark)>& countMarks = {});

/// Lets a column show a picture for each row, with its proportions kept.
void showRowImages(Grid& grid, int column, std::function<QPixmap(const Row&)> pictureOf);

/// In its cells of several lines Tab is text; Shift+Tab still leaves them.
Grid& acceptingTabs(Grid& grid);

/// A click on the heading of one of these columns orders the rows by its field, and marks the
/// heading.
Grid& sortingByHeading(Grid& grid, const QStringList& columns);

} // namespace fondara

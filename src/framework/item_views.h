#pragma once

#include <functional>

class QAbstractItemView;
class QHeaderView;

namespace fondara {

/// Runs Qt's handling of a change of the focus or of the window's turn in a list, table or tree,
/// which would paint every item anew. Where the palette is the same in and out of turn, only the
/// current item and the view's own frame can look different then, and only they are painted;
/// a view whose items change with the focus shows that with its next refresh.
void repaintingCurrentItem(QAbstractItemView& view, const std::function<void()>& handling);

/// Headings look the same in and out of turn where the palette does: Qt would paint them anew
/// whenever the window takes or loses it.
void keepHeadingsWhenTurnChanges(QHeaderView& header);

} // namespace fondara

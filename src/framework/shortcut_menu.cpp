/*
 * Builds a menu from the entries, runs it at the mouse pointer and returns the number stored in
 * the chosen action.
 */
#include "framework/shortcut_menu.h"

#include "framework/style.h"

#include <QMenu>

namespace fondara {

int shortcutMenu(QWidget& parent, const std::vector<ShortcutEntry>& entries)
{
    QMenu menu(&parent);
    for (const ShortcutEntry& entry : entries) {
        QAction* action = menu.addAction(withAccessKey(entry.prompt));
        action->setSeparator(entry.prompt.isEmpty());
        action->setEnabled(entry.isEnabled);
        action->setData(entry.choice);
    }
    // Blocks until the menu closes; `chosen` belongs to `menu`, so its number is read before the
    // function ends.
    const QAction* chosen = menu.exec(QCursor::pos());
    return chosen ? chosen->data().toInt() : 0;
}

} // namespace fondara

#pragma once

#include <QString>

#include <vector>

class QWidget;

namespace fondara {

/// An entry without a prompt is a separator.
struct ShortcutEntry
{
    int choice = 0;
    QString prompt = {};
    bool isEnabled = true;
};

/// Shows a menu at the mouse pointer and gives the entry's `choice`; 0 when it is dismissed.
int shortcutMenu(QWidget& parent, const std::vector<ShortcutEntry>& entries);

} // namespace fondara

#pragma once

#include "framework/desk.h"

class QMenu;

namespace fondara {

/// Fills one menu from the table of actions.
class MenuBuilder
{
public:
    /// A menu below `parent`, the menu bar or another menu; `heading` is its entry there.
    MenuBuilder(Desk& desk, QWidget& parent, Action heading);

    /// Without a name it is a separator. Nothing is offered while nobody is logged on.
    QAction& add(Action action);
    /// Actions that the toolbar has brought; an empty name is a separator.
    void show(std::initializer_list<const char*> names);
    void separator() { add({}); }
    MenuBuilder submenu(Action heading) { return {m_desk, widget(), std::move(heading)}; }

private:
    QWidget& widget() const;

    Desk& m_desk;
    QMenu* m_menu;
};

} // namespace fondara

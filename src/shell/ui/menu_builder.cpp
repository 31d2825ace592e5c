/*
 * Registers actions in the desk's command table and hangs the same action objects into one menu,
 * so a command has one state wherever it is shown.
 */
#include "shell/ui/menu_builder.h"

#include <QMenu>

namespace fondara {

MenuBuilder::MenuBuilder(Desk& desk, QWidget& parent, Action heading)
    : m_desk(desk)
    , m_menu(new QMenu(&parent))
{
    // The name is needed here, before the heading is moved into the table.
    m_menu->setObjectName("menu_" + heading.name);
    QAction& entry = desk.commands().add(std::move(heading));
    entry.setMenu(m_menu);
    parent.addAction(&entry);
    // The editing commands depend on the selection, which changes without a command.
    QObject::connect(m_menu, &QMenu::aboutToShow, &desk, [&desk] { desk.run([] {}); });
}

QAction& MenuBuilder::add(Action action)
{
    if (action.name.isEmpty())
        return *m_menu->addSeparator();
    // The original test is copied into the new one before it is replaced. An action without a test
    // depends on the log-on alone.
    action.enabled = [&app = m_desk.app(), enabled = action.enabled] {
        return app.nUserID > 0 && (!enabled || enabled());
    };
    QAction& added = m_desk.commands().add(std::move(action));
    m_menu->addAction(&added);
    return added;
}

void MenuBuilder::show(std::initializer_list<const char*> names)
{
    for (const QString name : names) {
        if (name.isEmpty())
            separator();
        else
            m_menu->addAction(&m_desk.commands()[name]);
    }
}

QWidget& MenuBuilder::widget() const
{
    return *m_menu;
}

} // namespace fondara

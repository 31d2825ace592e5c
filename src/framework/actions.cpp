#include "framework/actions.h"

#include "framework/base_form.h"
#include "framework/style.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcutEvent>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>

namespace fondara {

namespace {

/// Where a page and a menu have the same access key, Qt would give it to each in turn. The page
/// gets it, unless it is in front already.
bool turnsPage(const BaseForm& form, const QShortcutEvent& shortcut)
{
    for (QTabBar* tabs : form.findChildren<QTabBar*>()) {
        for (int page = 0; tabs->isVisible() && page < tabs->count(); ++page) {
            if (page != tabs->currentIndex() && tabs->isTabEnabled(page)
                && QKeySequence::mnemonic(tabs->tabText(page)) == shortcut.key()) {
                tabs->setCurrentIndex(page);
                return true;
            }
        }
    }
    return false;
}

/// Likewise a button, which Qt would only give the focus.
bool pressesButton(const BaseForm& form, const QShortcutEvent& shortcut)
{
    for (QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->isEnabled() && button->shortcut() == shortcut.key()) {
            QTimer::singleShot(0, button, &QAbstractButton::click); // Qt is still busy with the key
            return true;
        }
    }
    return false;
}

} // namespace

Actions::Actions(Desk& desk) : m_desk(desk)
{
    qApp->installEventFilter(this);
}

QAction& Actions::add(Action declared, QObject* owner)
{
    auto* action = new QAction(owner ? owner : &m_desk);
    action->setObjectName(declared.name);
    action->setIcon(icon(declared.icon));
    action->setShortcut(declared.key);
    action->setAutoRepeat(false);
    connect(action, &QAction::triggered, this,
            [this, enabled = declared.enabled, run = declared.run, form = declared.guardedBy] {
                // Asked once more, since a right may have gone after the last command.
                m_desk.run([&] {
                    if (run && m_desk.mayRun(form ? form() : nullptr, nullptr, enabled))
                        run();
                });
            });
    m_desk.addAction(action);

    std::erase_if(m_entries, [](const Entry& entry) { return !entry.action; });
    translate(m_entries.emplace_back(Entry{std::move(declared), action}));
    return *action;
}

void Actions::remove(QAction& action)
{
    action.setEnabled(false);
    m_desk.removeAction(&action);
    std::erase_if(m_entries, [&](const Entry& entry) { return entry.action == &action; });
}

QAction* Actions::find(const QString& name) const
{
    for (auto entry = m_entries.rbegin(); entry != m_entries.rend(); ++entry) {
        if (entry->action && entry->declared.name == name)
            return entry->action;
    }
    return nullptr;
}

QAction& Actions::operator[](const QString& name) const
{
    if (QAction* action = find(name))
        return *action;
    throw std::logic_error("there is no action " + name.toStdString());
}

QToolBar& Actions::addToolBar(const QString& name, const QString& caption)
{
    QToolBar* bar = m_desk.addToolBar(m_desk.app().getCaption(caption));
    bar->setObjectName(name);
    bar->setFloatable(false);
    bar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(bar, &QWidget::customContextMenuRequested, this,
            [this, bar](QPoint at) { renameToolTip(bar->actionAt(at)); });
    return *bar;
}

/// A toolbar button has no caption, so its tool tip is what a right click renames.
void Actions::renameToolTip(const QAction* action)
{
    const auto entry = std::ranges::find_if(
        m_entries, [&](const Entry& candidate) { return action && candidate.action == action; });
    if (entry == m_entries.end() || entry->declared.toolTip.isEmpty())
        return;
    m_desk.run([this, original = entry->declared.toolTip] {
        m_desk.doForm("editcaption", {original});
        translate();
    });
}

void Actions::update()
{
    for (const Entry& entry : m_entries) {
        if (entry.action && entry.declared.enabled)
            entry.action->setEnabled(entry.declared.enabled());
    }
}

void Actions::translate()
{
    for (const Entry& entry : m_entries) {
        if (entry.action)
            translate(entry);
    }
}

void Actions::translate(const Entry& entry)
{
    App& app = m_desk.app();
    entry.action->setText(withAccessKey(app.getCaption(entry.declared.text)));
    entry.action->setToolTip(app.getCaption(entry.declared.toolTip));
    const QString& statusTip = entry.declared.statusTip;
    entry.action->setStatusTip(entry.declared.statusTipIsMessage ? app.getMsg(statusTip)
                                                                 : app.getCaption(statusTip));
}

bool Actions::eventFilter(QObject* receiver, QEvent* event)
{
    if (event->type() == QEvent::Shortcut) {
        const auto& shortcut = *static_cast<QShortcutEvent*>(event);
        const BaseForm* form = m_desk.activeForm();
        return form && shortcut.isAmbiguous()
               && (turnsPage(*form, shortcut) || pressesButton(*form, shortcut));
    }
    // A box of one line would take Strg+Pos1, Strg+Ende and Strg+E for itself.
    if (event->type() != QEvent::ShortcutOverride || !qobject_cast<QLineEdit*>(receiver))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    return key->modifiers() == Qt::ControlModifier
           && (key->key() == Qt::Key_Home || key->key() == Qt::Key_End || key->key() == Qt::Key_E);
}

} // namespace fondara

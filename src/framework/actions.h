#pragma once

#include <QAction>
#include <QKeySequence>
#include <QPointer>

#include <functional>

class QToolBar;

namespace fondara {

class BaseForm;
class Desk;

/// One command, for menu, toolbar and keyboard alike. Its texts are translated when shown.
struct Action
{
    QString name;
    QString text; ///< in the menu
    QString toolTip = {};
    QString statusTip = {};
    QString icon = {};
    QKeySequence key = {};
    std::function<bool()> enabled = {}; ///< always, when not given
    std::function<void()> run = {};
    /// The form whose rights guard it besides its own rule, as for the entries of a form's
    /// toolbar and of the navigation toolbar.
    std::function<const BaseForm*()> guardedBy = {};
    bool statusTipIsMessage = false; ///< looked up among the messages, not the captions
};

/// The one table of actions, which keeps the states of menu, toolbars and keys together.
class Actions : public QObject
{
public:
    explicit Actions(Desk& desk);

    /// The action lasts as long as `owner`, by default the main window.
    QAction& add(Action action, QObject* owner = nullptr);
    void remove(QAction& action);
    /// A fault when there is none of that name.
    QAction& operator[](const QString& name) const;
    QAction* find(const QString& name) const;

    /// A toolbar at the top of the main window, which the clerk cannot close.
    QToolBar& addToolBar(const QString& name, const QString& caption);

    /// Asks every action whether it is enabled. The end of each command does this.
    void update();
    /// After the user's language has changed.
    void translate();

private:
    struct Entry
    {
        Action declared;
        QPointer<QAction> action;
    };

    bool eventFilter(QObject* receiver, QEvent* event) override;
    void translate(const Entry& entry);
    void renameToolTip(const QAction* action);

    Desk& m_desk;
    std::vector<Entry> m_entries;
};

} // namespace fondara

#pragma once

#include "example/dice.h"
#include "support/window_driver.h"

class QTabWidget;

namespace fondara {

/// Sends the running program random keys, clicks and hostile texts, and answers its boxes at
/// random.
class Monkey
{
public:
    Monkey(WindowDriver& ui, quint64 seed);
    ~Monkey();

    /// Answers the boxes and menus that come up unannounced, again after a scene that answered
    /// them in its own way.
    void answerForItself();
    /// The active form becomes its home, to which it tends to return from those that it opens.
    void settleHere();
    bool hasHome() const;

    /// One deed on the active form, or in the menu when there is none. It may end the program.
    void step();
    /// As far as they and its answers to their questions allow.
    void closeForms();
    void note(const QString& deed);
    /// What it did last, to go with a failure.
    QString trail() const;

private:
    void attempt(const std::function<void()>& deed);
    void leaveForm();
    template<class Object>
    Object& pickFresh(const std::vector<Object*>& choices);
    void useForm();
    void useControl(QWidget& control);
    void turnToAFreshPage(const QTabWidget& pages);
    void useGrid(Grid& grid);
    void useTree(MyTree& tree);
    void useAction();
    void typeSomething();
    void dismissDialogs();
    std::vector<QWidget*> usableControls() const;

    WindowDriver& m_ui;
    example::Dice m_dice;
    QPointer<BaseForm> m_home;
    QString m_lastLeft; ///< a form that it does not stay in for long when it comes up again
    std::map<QString, int> m_wear;
    QStringList m_trail;
};

} // namespace fondara

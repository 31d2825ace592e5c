#include "framework/base_form.h"

#include "framework/controls/control.h"
#include "framework/controls/page_frame.h"

#include <QAction>
#include <QKeyEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QToolBar>

namespace fondara {

namespace {

constexpr int archiveReports = 200;
constexpr int outboxFirst = 1;

} // namespace

BaseForm::BaseForm(Desk& desk, const QString& name, const QString& caption) : m_desk(desk)
{
    setObjectName(name);
    setCaption(caption);
}

BaseForm::~BaseForm()
{
    markClosed();
}

void BaseForm::setCaption(const QString& caption)
{
    setWindowTitle(app().getCaption(caption));
}

void BaseForm::archiv()
{
    m_desk.doForm("archivverw", {QString::number(app().nObjId), archiveReports});
}

void BaseForm::dmm()
{
    m_desk.doForm("dmm", {outboxFirst});
}

QToolBar& BaseForm::addToolBar(const QString& name, const QString& caption,
                               std::vector<Action> actions)
{
    QToolBar& bar = m_desk.commands().addToolBar(name, caption);
    for (Action& action : actions) {
        action.enabled = [this, enabled = action.enabled] {
            return m_desk.isInFront(*this) && (!enabled || enabled());
        };
        action.run = [this, run = action.run] { command(run); };
        action.guardedBy = [this] { return this; };
        bar.addAction(&m_desk.commands().add(std::move(action), &bar));
    }
    m_toolBars.emplace_back(&bar);
    return bar;
}

bool BaseForm::start()
{
    for (Control* control : controls())
        control->attach(*this);
    if (!init())
        return false;
    if (isLogged)
        app().refreshApplProt(windowTitle());
    refresh();
    return true;
}

void BaseForm::becomeActive()
{
    const auto ended = qScopeGuard([this] { m_isStarting = false; });
    activate();
    if (!m_isClosed)
        refresh();
}

bool BaseForm::command(const std::function<void()>& work)
{
    bool ran = false;
    m_desk.run([&] {
        if (m_isClosed || !commitInput())
            return;
        work();
        ran = true;
        if (!m_isClosed)
            refresh();
    });
    return ran;
}

bool BaseForm::guardedCommand(const std::function<void()>& work, const QWidget* from,
                              const std::function<bool()>& enabled)
{
    bool ran = false;
    m_desk.run([&] {
        // What was typed is entered first: the rule may depend on it.
        if (!m_isClosed && commitInput() && m_desk.mayRun(this, from, enabled))
            ran = command(work);
    });
    return ran;
}

std::vector<Right> BaseForm::commandRights(const QWidget* control) const
{
    std::vector<Right> rights{m_openingRight};
    for (const PageFrame* pages : findChildren<PageFrame*>()) {
        if (control ? pages->isAncestorOf(control) : pages->isVisibleTo(this))
            rights.push_back(pages->rightAt(control));
    }
    return rights;
}

std::vector<Control*> BaseForm::controls() const
{
    std::vector<Control*> all;
    for (QWidget* child : findChildren<QWidget*>()) {
        if (auto* control = dynamic_cast<Control*>(child))
            all.push_back(control);
    }
    return all;
}

bool BaseForm::commitInput(bool forAction)
{
    // Found first, because entering a value may run code that adds or deletes controls.
    std::vector<Control*> typing = controls();
    std::erase_if(typing, [](const Control* control) { return !control->hasInput(); });
    const QScopedValueRollback committing(m_isCommittingForAction, forAction);
    return std::ranges::all_of(typing, [this](Control* control) {
        if (control->commit())
            return true;
        focus(control->widget());
        return false;
    });
}

void BaseForm::refuseEntry(const QString& message)
{
    if (m_isCommittingForAction)
        app().msgBox(message, box::exclamation);
    else
        app().notice(message);
}

void BaseForm::discardInput()
{
    for (Control* control : controls())
        control->discardInput();
}

void BaseForm::refresh()
{
    for (Control* control : controls()) {
        control->attach(*this);
        control->refresh();
    }
    m_desk.updateState();
}

bool BaseForm::release()
{
    if (m_isClosed || m_isReleasing)
        return m_isClosed;
    const QScopedValueRollback releasing(m_isReleasing, true);
    if (!commitInput() || !queryUnload())
        return false;
    m_desk.dismiss(*this);
    return true;
}

void BaseForm::finish(const Value& result)
{
    uRetVal = result;
    discardInput();
    m_desk.dismiss(*this);
}

void BaseForm::markClosed()
{
    m_isClosed = true;
    for (const QPointer<QToolBar>& bar : std::exchange(m_toolBars, {})) {
        if (!bar)
            continue;
        // One of its own buttons may be what is closing the form.
        for (QAction* action : bar->actions())
            m_desk.commands().remove(*action);
        bar->hide();
        bar->deleteLater();
    }
}

void BaseForm::focus(const QString& name)
{
    auto* control = findChild<QWidget*>(name);
    if (!control)
        throw std::logic_error((objectName() + " has no control " + name).toStdString());
    focus(*control);
}

void BaseForm::focus(QWidget& control)
{
    for (QWidget* outer = control.parentWidget(); outer; outer = outer->parentWidget()) {
        if (auto* pages = dynamic_cast<PageFrame*>(outer))
            pages->reveal(control);
    }
    control.setFocus(Qt::TabFocusReason);
    m_focusBeforeBlocking = nullptr;
}

void BaseForm::rememberFocus()
{
    m_focusBeforeBlocking = focusWidget();
}

void BaseForm::restoreFocus()
{
    QWidget* wanted = m_focusBeforeBlocking ? m_focusBeforeBlocking.data() : focusWidget();
    m_focusBeforeBlocking = nullptr;
    const auto takesFocus = [this](const QWidget* candidate) {
        return candidate && candidate != this && isAncestorOf(candidate) && candidate->isEnabled()
               && candidate->isVisibleTo(this) && candidate->focusPolicy() & Qt::TabFocus;
    };
    for (QWidget* next = nextInFocusChain(); !takesFocus(wanted) && next != this;
         next = next->nextInFocusChain())
        wanted = next;
    // Without any such control the form itself takes it, so that Escape arrives.
    (takesFocus(wanted) ? wanted : this)->setFocus(Qt::OtherFocusReason);
}

void BaseForm::keyPressEvent(QKeyEvent* event)
{
    const bool isEnter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (event->key() == Qt::Key_Escape && closable) {
        m_desk.run([this] { release(); });
    } else if (!isEnter) {
        event->ignore();
    } else if (auto* pressed = qobject_cast<QPushButton*>(focusWidget())) {
        pressed->click();
    } else {
        // Enter presses the default button, and where there is none it goes on like Tab.
        for (QPushButton* button : findChildren<QPushButton*>()) {
            if (button->isDefault() && button->isVisible())
                return button->click();
        }
        focusNextChild();
    }
}

} // namespace fondara

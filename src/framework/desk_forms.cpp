/*
 * Opens, places, activates and closes the windows of the desk. A form passes from doForm through
 * open and place to makeActive, and a modal one then waits in waitFor until dismiss ends its event
 * loop. m_windows is the shared state: it is kept in order of last activation, the latest at the
 * back, and each entry's layer decides whether its frame is blocked. m_isArranging is set while
 * the desk itself shows, hides or raises frames, so that frameActivated ignores the activations
 * this causes.
 */
#include "framework/base_form.h"
#include "framework/callers_cursors.h"
#include "framework/desk.h"
#include "framework/frame.h"

#include <QEventLoop>
#include <QMdiArea>
#include <QScopedValueRollback>

namespace fondara {

Value Desk::doForm(const QString& name, const Arguments& arguments)
{
    const auto entry = m_registry.entries().find(name);
    if (entry != m_registry.entries().end())
        return open(name, entry->second, arguments);
    m_app.msgBox("Dieses Fenster gibt es in dieser Version noch nicht.", box::information);
    return {};
}

// A modal form yields its uRetVal once it has closed, a modeless one yields true at once, and a
// form that does not open yields an empty value.
Value Desk::open(const QString& name, const Registry::Entry& entry, const Arguments& arguments)
{
    if (!m_app.getUserRight(entry.irightid))
        return {};
    // The caller settles its changes first: the new form may read the same cursors anew.
    if (m_active && !entry.isAside && (!m_active->commitInput() || !m_active->deactivate()))
        return {};

    Cursor* const selectedBefore = m_app.workspace().selected();
    // Made before the form, whose creation and start may change the workspace. If the start fails,
    // it is used here; a modal form takes it over as a child, where dismiss finds it; for a
    // modeless one it goes when this method returns.
    auto callers = m_active ? std::make_unique<CallersCursors>(m_app.workspace()) : nullptr;
    m_app.texts().refresh();
    std::unique_ptr<BaseForm> created = entry.create(*this, arguments);
    created->m_isAside = entry.isAside;
    created->m_openingRight = entry.irightid;
    if (!created->start()) {
        if (callers)
            callers->reopenClosed();
        m_app.workspace().select(selectedBefore);
        return {};
    }

    // Whatever opens over a modal form is modal too, or it would come up blocked.
    const bool isModal = created->lModal || topLayer() > 0;
    if (isModal && callers)
        callers.release()->setParent(created.get());
    // With no modal form open a modeless form gets layer 0 and a modal one layer 1. A form opened
    // over that one gets layer 2, even if its own lModal is false.
    BaseForm& form = place(
        std::move(created),
        {.name = name, .selectedBefore = selectedBefore, .layer = isModal ? topLayer() + 1 : 0});
    return isModal ? waitFor(form) : Value(true);
}

// A companion takes its owner's layer, so both are blocked and freed together. Nothing waits for
// it: the call returns as soon as it is shown.
BaseForm& Desk::openCompanion(BaseForm& owner, std::unique_ptr<BaseForm> form)
{
    form->m_openingRight = owner.m_openingRight;
    if (!windowOf(&owner) || !form->start())
        throw std::logic_error("a companion window could not open");
    return place(std::move(form), {.owner = &owner,
                                   .selectedBefore = m_app.workspace().selected(),
                                   .layer = windowOf(&owner)->layer});
}

BaseForm& Desk::place(std::unique_ptr<BaseForm> created, Window window)
{
    BaseForm& form = *created;
    {
        const QScopedValueRollback arranging(m_isArranging, true);
        window.form = &form;
        window.frame = new Frame(std::move(created));
        m_area->addSubWindow(window.frame, window.frame->windowFlags());
        // The entry has to be listed before updateBlocking and makeActive run, since both work
        // from m_windows.
        m_windows.push_back(window);
        window.frame->restoreLayout();
        window.frame->show();
        updateBlocking();
    }
    try {
        makeActive(&form, true);
    } catch (...) {
        dismiss(form); // nobody would be waiting for it
        throw;
    }
    return form;
}

Value Desk::waitFor(BaseForm& form)
{
    // The form may have closed while it was being activated. Its dismiss then found no loop to
    // quit, and one started now would have nothing to end it.
    if (!form.isClosed()) {
        finishCommand();
        QEventLoop loop;
        windowOf(&form)->loop = &loop;
        const QScopedValueRollback waiting(m_depth, 0);
        loop.exec();
        // If the loop ended while the form is still listed, the entry must not keep a pointer to a
        // local variable that is about to go.
        if (Window* window = windowOf(&form))
            window->loop = nullptr;
    }
    return form.uRetVal;
}

void Desk::dismiss(BaseForm& form)
{
    if (!windowOf(&form))
        return;
    // forms() returns a copy, because each nested call erases from m_windows. The lookup is
    // repeated for each one, as a companion may have gone along with an earlier one.
    for (BaseForm* other : forms()) {
        if (const Window* companion = windowOf(other); companion && companion->owner == &form)
            dismiss(*other);
    }
    // A fault in the form's last step must not leave it open for ever.
    if (!form.isClosed()) {
        run([&] { form.unload(); });
        if (const CallersCursors* callers = CallersCursors::of(form))
            run([&] { callers->reopenClosed(); });
    }
    form.markClosed();
    // The steps above run the form's own code, which can come back here and finish the job first.
    if (!windowOf(&form))
        return;

    // A copy, since the erase below invalidates pointers into m_windows and the frame and loop are
    // still needed.
    const Window window = *windowOf(&form);
    std::erase_if(m_windows, [&](const Window& candidate) { return candidate.form == &form; });
    {
        const QScopedValueRollback arranging(m_isArranging, true);
        window.frame->saveLayout();
        window.frame->hide();
        // With the entry gone the top layer may fall: of layers 0, 1 and 2, closing 2 frees 1 and
        // leaves 0 blocked. This must come before the search for the next window, which passes
        // over disabled frames.
        updateBlocking();
    }
    // The frame is set aside and not deleted here, as waitFor still reads the form's uRetVal after
    // the loop.
    m_closed.push_back(window.frame);
    if (window.loop) {
        holdPainting();
        window.loop->quit();
    }

    const Cursor* before = window.selectedBefore;
    m_app.workspace().select(before ? m_app.workspace().find(before->alias()) : nullptr);
    if (m_active == &form) {
        // Searched from the back, so the window used most recently comes first. After an aside
        // form it is not told that it is active, just as open did not deactivate it.
        const auto next =
            std::ranges::find_if(m_windows.rbegin(), m_windows.rend(), [](const Window& w) {
                return w.frame->isEnabled() && !w.frame->isHidden();
            });
        m_active = nullptr;
        makeActive(next == m_windows.rend() ? nullptr : next->form, !form.m_isAside);
    }
}

void Desk::holdPainting()
{
    // The caller of a modal form takes up its work as soon as the form has closed, and changes
    // its own window. Painting that window before then would paint it twice.
    if (!m_area->updatesEnabled())
        return;
    m_area->setUpdatesEnabled(false);
    QMetaObject::invokeMethod(
        this, [this] { m_area->setUpdatesEnabled(true); }, Qt::QueuedConnection);
}

void Desk::setFormVisible(BaseForm& form, bool visible)
{
    const Window* window = windowOf(&form);
    if (!window)
        return;
    BaseForm* const owner = window->owner;
    {
        const QScopedValueRollback arranging(m_isArranging, true);
        window->frame->setVisible(visible);
    }
    // Showing a form brings it to the front. Hiding the active one passes control to its owner;
    // without an owner it stays the active form.
    if (visible ? m_active != &form : m_active == &form && owner)
        activate(visible ? form : *owner);
}

void Desk::activate(BaseForm& form)
{
    const Window* window = windowOf(&form);
    if (!window || !window->frame->isEnabled())
        return;
    if (m_active == &form) // it is to take up what the caller has just left for it
        return makeActive(&form, true);
    const Window* active = windowOf(m_active);
    // Moving between an owner and its companion counts as staying in one form, so no input is
    // committed and nothing is deactivated.
    const bool staysInSet = active && (window->owner == m_active || active->owner == &form);
    // The form refused to be left, but Qt may already have brought the clicked frame forward. This
    // puts the old one back in front without telling it anew.
    if (active && !staysInSet && (!m_active->commitInput() || !m_active->deactivate()))
        return makeActive(m_active, false);
    makeActive(&form, true);
}

void Desk::activateNext()
{
    // The front of the list is the window left alone longest, and makeActive moves it to the back,
    // so repeated calls go round: from A B C with C active to A, then B, then C.
    const auto next = std::ranges::find_if(
        m_windows, [](const Window& w) { return w.frame->isEnabled() && !w.frame->isHidden(); });
    if (next != m_windows.end() && next->form != m_active)
        activate(*next->form);
}

void Desk::frameActivated(const QWidget* frame)
{
    // Qt also reports "none" whenever a message box or another program comes to the front.
    const auto window = std::ranges::find(m_windows, frame, &Window::frame);
    // The form is captured and not the iterator, because activate reorders m_windows.
    if (!m_isArranging && window != m_windows.end() && window->form != m_active)
        run([this, form = window->form] { activate(*form); });
    // A frame that is clicked raises itself once this is told, and would hide its companions.
    QMetaObject::invokeMethod(
        this, [this] { raiseCompanions(); }, Qt::QueuedConnection);
}

void Desk::raiseCompanions()
{
    for (const Window& window : m_windows) {
        if (window.owner && window.owner == m_active && window.frame->isVisible())
            window.frame->raise();
    }
}

void Desk::makeActive(BaseForm* form, bool tellIt)
{
    m_active = windowOf(form) ? form : nullptr;
    if (!m_active)
        return updateState();

    const auto window = std::ranges::find(m_windows, form, &Window::form);
    // Moves the form to the back and keeps the order of the others: A B C becomes A C B when B is
    // activated.
    std::rotate(window, window + 1, m_windows.end());
    {
        const QScopedValueRollback arranging(m_isArranging, true);
        m_area->setActiveSubWindow(m_windows.back().frame);
        m_windows.back().frame->raise();
        for (const Window& other : m_windows) {
            if (other.owner == form)
                other.frame->raise();
        }
        form->restoreFocus();
    }
    // Called after m_isArranging is restored, so that activations caused by the form's own code
    // are not ignored.
    if (tellIt)
        form->becomeActive();
    updateState();
}

int Desk::topLayer() const
{
    return m_windows.empty() ? 0 : std::ranges::max(m_windows, {}, &Window::layer).layer;
}

void Desk::updateBlocking()
{
    for (const Window& window : m_windows)
        window.frame->setBlocked(window.layer < topLayer());
}

// The pointer leads into m_windows and holds only until an entry is added, erased or moved, so
// look it up again after such a step. Null gives null.
Desk::Window* Desk::windowOf(const BaseForm* form)
{
    const auto window = std::ranges::find(m_windows, form, &Window::form);
    return window == m_windows.end() ? nullptr : &*window;
}

bool Desk::isInFront(const BaseForm& form)
{
    const Window* active = windowOf(m_active);
    return active && (active->form == &form || active->owner == &form);
}

std::vector<BaseForm*> Desk::forms() const
{
    std::vector<BaseForm*> open;
    for (const Window& window : m_windows)
        open.push_back(window.form);
    return open;
}

BaseForm* Desk::findForm(const QString& name) const
{
    // Matches the name it was opened under or the form's object name, in any case; companions have
    // only the latter. Of several matches the one left alone longest is returned.
    const auto window = std::ranges::find_if(m_windows, [&](const Window& candidate) {
        return name.compare(candidate.name, Qt::CaseInsensitive) == 0
               || name.compare(candidate.form->objectName(), Qt::CaseInsensitive) == 0;
    });
    return window == m_windows.end() ? nullptr : window->form;
}

} // namespace fondara

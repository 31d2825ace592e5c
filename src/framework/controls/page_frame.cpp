#include "framework/controls/page_frame.h"

#include "framework/dbf_steuer.h"

#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>

namespace fondara {

/// Tabs that wrap: a button for each, laid out left to right in rows as wide as the widget.
class TabRows : public QWidget
{
public:
    TabRows(int count, std::function<void(int)> choose)
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        for (int index = 0; index < count; ++index) {
            auto* tab = new QToolButton(this);
            tab->setCheckable(true);
            tab->setAutoRaise(true);
            tab->setFocusPolicy(Qt::NoFocus);
            tab->setObjectName(QString("tab%1").arg(index + 1));
            connect(tab, &QToolButton::clicked, this, [this, tab, index, choose] {
                tab->setChecked(index == m_current); // the page frame decides
                choose(index);
            });
            m_tabs.push_back(tab);
        }
    }

    void show(int index, const QString& caption, bool enabled, bool current)
    {
        QToolButton* tab = m_tabs.at(index);
        if (tab->text() != caption) {
            tab->setText(caption);
            updateGeometry();
        }
        tab->setEnabled(enabled);
        tab->setChecked(current);
        if (current)
            m_current = index;
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return place(width, false); }
    QSize sizeHint() const override { return {rowWidth(), heightForWidth(rowWidth())}; }
    QSize minimumSizeHint() const override
    {
        int widest = 0;
        for (const QToolButton* tab : m_tabs)
            widest = std::max(widest, tab->sizeHint().width());
        // As narrow as the widest tab, but as high as the rows are at the present width.
        return {widest, heightForWidth(width() > widest ? width() : rowWidth())};
    }

protected:
    void resizeEvent(QResizeEvent*) override { place(width(), true); }

private:
    int rowWidth() const
    {
        int sum = 0;
        for (const QToolButton* tab : m_tabs)
            sum += tab->sizeHint().width();
        return sum;
    }

    /// Gives the height that the rows need.
    int place(int width, bool move) const
    {
        int x = 0;
        int y = 0;
        int height = 0;
        for (QToolButton* tab : m_tabs) {
            const QSize size = tab->sizeHint();
            if (x > 0 && x + size.width() > width) {
                x = 0;
                y += height;
            }
            height = std::max(height, size.height());
            if (move)
                tab->setGeometry(x, y, size.width(), size.height());
            x += size.width();
        }
        return y + height;
    }

    std::vector<QToolButton*> m_tabs;
    int m_current = 0;
};

PageFrame::PageFrame(const QString& name, std::vector<Page> pages)
    : ControlOf(name)
    , m_pages(std::move(pages))
    , m_started(m_pages.size())
{
    for (const Page& page : m_pages) {
        auto* holder = new QWidget;
        holder->setObjectName(page.name);
        page.content.attachTo(holder);
        addTab(holder, page.caption);
    }
    // Qt would turn the page with the tab, but the present page must agree first.
    disconnect(tabBar(), SIGNAL(currentChanged(int)), this, nullptr);
    connect(tabBar(), &QTabBar::currentChanged, this, [this](int index) {
        if (m_isTurning || !isAttached())
            return;
        showPage(m_active);
        form().command([&] { turnTo(index + 1); });
    });
}

namespace {

/// Where the tab bar, the pages and the corners lie; the frame around them follows from that.
std::vector<QRect> partsOf(const QTabWidget& frame)
{
    std::vector<QRect> parts;
    for (const QObject* child : frame.children())
        if (const auto* part = qobject_cast<const QWidget*>(child); part && !part->isWindow())
            parts.push_back(part->isVisible() ? part->geometry() : QRect());
    return parts;
}

} // namespace

/// Qt lays out the tab bar and the pages anew whenever any control on a page asks for room, and
/// then paints the whole frame with everything on it, although mostly nothing has moved.
bool PageFrame::event(QEvent* event)
{
    if (event->type() != QEvent::LayoutRequest || !isVisible() || !updatesEnabled())
        return ControlOf::event(event);
    const std::vector<QRect> before = partsOf(*this);
    bool handled = false;
    {
        setAttribute(Qt::WA_UpdatesDisabled, true);
        const auto restore = qScopeGuard([this] { setAttribute(Qt::WA_UpdatesDisabled, false); });
        handled = ControlOf::event(event);
    }
    if (partsOf(*this) != before)
        update();
    return handled;
}

bool PageFrame::takePageStart(int page)
{
    const bool isFirst = !m_started.at(page - 1);
    m_started[page - 1] = true;
    return isFirst;
}

bool PageFrame::mayLeave()
{
    if (const Rule& onLeave = m_pages[m_active - 1].onLeave)
        return onLeave();
    auto* controller = dynamic_cast<DbfSteuer*>(&form());
    return m_active > 2 || !controller || controller->checkData();
}

bool PageFrame::turnTo(int page)
{
    if (page == m_active)
        return true;
    if (!app().getUserRight(m_pages.at(page - 1).right) || !mayLeave())
        return false;
    showPage(page);
    if (const auto& onEnter = m_pages[page - 1].onEnter)
        onEnter();
    return true;
}

void PageFrame::showPage(int page)
{
    const QScopedValueRollback turning(m_isTurning, true);
    if (page != m_active)
        m_last = std::exchange(m_active, page);
    setCurrentIndex(page - 1);
    findChild<QStackedWidget*>({}, Qt::FindDirectChildrenOnly)->setCurrentIndex(page - 1);
    showRows();
}

QWidget& PageFrame::tabRows()
{
    if (!m_rows) {
        tabBar()->hide();
        m_rows = new TabRows(count(), [this](int index) { tabBar()->setCurrentIndex(index); });
        showRows();
    }
    return *m_rows;
}

void PageFrame::attached()
{
    followBoldSetting();
    // The rows of tabs are no child of the frame, so they take its type on their own.
    if (m_rows)
        m_rows->setFont(font());
}

void PageFrame::showRows()
{
    if (!m_rows)
        return;
    for (int index = 0; index < count(); ++index)
        m_rows->show(index, tabText(index), isTabEnabled(index), index == m_active - 1);
}

void PageFrame::reveal(const QWidget& control)
{
    for (int index = 0; index < count(); ++index) {
        if (QTabWidget::widget(index)->isAncestorOf(&control))
            showPage(index + 1);
    }
}

Right PageFrame::rightAt(const QWidget* control) const
{
    for (int index = 0; control && index < count(); ++index) {
        if (QTabWidget::widget(index)->isAncestorOf(control))
            return m_pages[index].right;
    }
    return control ? Right::None : m_pages.at(m_active - 1).right;
}

void PageFrame::showValue()
{
    const QScopedValueRollback turning(m_isTurning, true);
    for (int index = 0; index < count(); ++index) {
        const Page& page = m_pages[index];
        const QString caption = translated(page.captionFrom ? page.captionFrom() : page.caption);
        if (caption != tabText(index))
            setTabText(index, caption);
        const bool enabled =
            app().getUserRight(page.right) && (!page.enabledIf || page.enabledIf());
        if (enabled != isTabEnabled(index))
            setTabEnabled(index, enabled);
    }
    setCurrentIndex(m_active - 1); // Qt leaves a page that is disabled
    showRows();
}

PageFrame& pageFrame(const QString& name, std::vector<Page> pages)
{
    return *new PageFrame(name, std::move(pages));
}

} // namespace fondara

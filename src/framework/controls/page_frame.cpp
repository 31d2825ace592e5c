#include "framework/controls/page_frame.h"

#include "framework/dbf_steuer.h"

#include <QScopedValueRollback>
#include <QStackedWidget>

namespace fondara {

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
}

void PageFrame::reveal(const QWidget& control)
{
    for (int index = 0; index < count(); ++index) {
        if (QTabWidget::widget(index)->isAncestorOf(&control))
            showPage(index + 1);
    }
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
}

PageFrame& pageFrame(const QString& name, std::vector<Page> pages)
{
    return *new PageFrame(name, std::move(pages));
}

} // namespace fondara

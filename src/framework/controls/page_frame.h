#pragma once

#include "framework/controls/control.h"
#include "framework/layout.h"
#include "shell/tables/rights.h"

#include <QTabWidget>

namespace fondara {

struct Page
{
    QString name;
    QString caption;
    Item content;
    Right right = Right::None; ///< without it the page is disabled
    Rule enabledIf = {};
    /// When it has come to the front; a refresh follows. Not called for the page shown at first.
    std::function<void()> onEnter = {};
    /// False keeps the page. By default the first two pages ask the save question.
    Rule onLeave = {};
    /// A caption that changes.
    std::function<QString()> captionFrom = {};
};

/// Pages are numbered from 1. They can be turned also in view mode.
class PageFrame : public ControlOf<PageFrame, QTabWidget>
{
public:
    PageFrame(const QString& name, std::vector<Page> pages);

    int activePage() const { return m_active; }
    /// The page that was in front before.
    int nLastPage() const { return m_last; }
    /// True the first time that it is asked for a page, for work that is done once.
    bool takePageStart(int page);

    /// As if the clerk had clicked the tab; false when the present page refuses to be left.
    bool turnTo(int page);
    /// Brings a page to the front and runs none of the handlers.
    void showPage(int page);
    /// Likewise the page that holds `control`.
    void reveal(const QWidget& control);
    /// The right of the page that holds `control`, or without one, of the page in front.
    Right rightAt(const QWidget* control) const;

    /// In place of its own tab bar, the tabs in as many rows as their captions need. The form
    /// places the widget above the frame.
    QWidget& tabRows();

protected:
    bool event(QEvent* event) override;

private:
    bool isUsable() const override { return true; }
    void attached() override;
    void showValue() override;
    bool mayLeave();
    void showRows();

    std::vector<Page> m_pages;
    std::vector<bool> m_started;
    int m_active = 1;
    int m_last = 1;
    bool m_isTurning = false;
    class TabRows* m_rows = nullptr;
};

PageFrame& pageFrame(const QString& name, std::vector<Page> pages);

} // namespace fondara

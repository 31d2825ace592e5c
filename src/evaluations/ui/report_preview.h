#pragma once

#include "framework/base_form.h"
#include "office/report/report_run.h"

class QLabel;
class QScrollArea;

namespace fondara {

/// The pages of a report on the screen, one at a time, with their number and count, a zoom, and
/// printing from here. The first page is shown at once; the others are laid out while the clerk
/// reads it.
class ReportPreview : public BaseForm
{
public:
    /// `run` must outlast the window; printing goes through `print`.
    ReportPreview(Desk& desk, report::ReportRun& run, std::function<void()> print);

    int page() const { return m_page; }
    void showPage(int page);
    /// 0 fits the width of the page to the window.
    void setZoom(int percent);

protected:
    /// The first page is laid out before the window shows: a layout that cannot fill one, such
    /// as one whose headings and feet leave no room for a line, is said and opens nothing.
    bool init() override;
    /// The run ends with the window, so no page is laid out after it.
    void unload() override { m_counting.stop(); }
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class PageView;

    void layOutMore();
    /// A page that cannot be painted, such as one whose page count makes an amount too large,
    /// is said once, after the painting, and the window closes.
    void pageFailed(std::exception_ptr fault);
    /// Runs a step that lays out pages. A page that cannot be laid out is said, and no more are
    /// tried; false then.
    bool laysOut(const std::function<void()>& step);
    void updateCaption();

    report::ReportRun& m_run;
    std::function<void()> m_print;
    PageView* m_view;
    QScrollArea* m_scroll;
    QLabel* m_pageLabel;
    QTimer m_counting;
    int m_page = 0;
    int m_zoom = 0;
    bool m_failed = false;
};

} // namespace fondara

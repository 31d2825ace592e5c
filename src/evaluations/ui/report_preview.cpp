/*
 * Shows one page of a laid-out report at a chosen zoom while the remaining pages are still being
 * counted. Page changes, zoom changes and resizing in page-width mode all end in setZoom, which
 * hands page and scale to PageView. PageView paints the page into an image once and reuses it. A
 * timer calls layOutMore until the run is complete, and laysOut turns a LayoutError from counting,
 * painting or printing into a message and stops the timer. An error while painting takes a detour
 * through pageFailed, since no box may open from a paint event.
 */
#include "evaluations/ui/report_preview.h"

#include "framework/controls/buttons.h"
#include "framework/controls/combo_box.h"
#include "framework/layout.h"

#include <QScrollArea>

namespace fondara {

/// One page, painted on a white sheet at the chosen zoom.
class ReportPreview::PageView : public QWidget
{
public:
    /// `failed` hears of a page that cannot be painted.
    PageView(const report::ReportRun& run, std::function<void(std::exception_ptr)> failed)
        : m_run(run)
        , m_failed(std::move(failed))
    {
        setObjectName("pageView");
        // Qt no longer clears the background, so paintEvent has to cover the whole widget itself;
        // its first fillRect does that.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void show(int page, double scale)
    {
        m_page = page;
        m_scale = scale;
        const QSizeF millimetres = m_run.pageSize();
        // At 96 dpi and scale 1 this is about 3.78 pixels per millimetre, so a page 210 mm wide
        // becomes 793 pixels, and 817 with the margin on both sides.
        const double pixelsPerMm = logicalDpiX() / 25.4 * scale;
        setFixedSize(int(millimetres.width() * pixelsPerMm) + 2 * margin,
                     int(millimetres.height() * pixelsPerMm) + 2 * margin);
        // Dropping the image is what forces a new painting. Another page of the same size would
        // pass the size test in paintEvent and leave the old page on the screen.
        m_image = {};
        update();
    }

private:
    static constexpr int margin = 12;

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        const QRect sheet = rect().adjusted(margin, margin, -margin, -margin);
        // The image is kept in device pixels: a sheet of 793 x 1122 on a screen with ratio 2 needs
        // 1586 x 2244. Moving the window to a screen with another ratio therefore paints the page
        // anew as well.
        if (m_image.size() != sheet.size() * devicePixelRatioF()) {
            // Laid out once for each page and zoom, not for each repaint while scrolling.
            m_image = QImage(sheet.size() * devicePixelRatioF(), QImage::Format_RGB32);
            // Ratio and resolution must be set before the painter opens on the image, because it
            // takes them over at that moment. The fill is needed too, as a new QImage holds
            // undefined pixels.
            m_image.setDevicePixelRatio(devicePixelRatioF());
            m_image.setDotsPerMeterX(qRound(logicalDpiX() * m_scale / 0.0254));
            m_image.setDotsPerMeterY(qRound(logicalDpiY() * m_scale / 0.0254));
            m_image.fill(Qt::white);
            QPainter page(&m_image);
            page.setRenderHint(QPainter::TextAntialiasing);
            try {
                m_run.paintPage(m_page, page, m_image);
            } catch (...) {
                // Never through the event loop, and never with a box from within painting.
                m_failed(std::current_exception());
            }
        }
        painter.fillRect(sheet.translated(3, 3), QColor(0, 0, 0, 60));
        painter.drawImage(sheet.topLeft(), m_image);
    }

    const report::ReportRun& m_run;
    std::function<void(std::exception_ptr)> m_failed;
    int m_page = 0;
    double m_scale = 1;
    QImage m_image;
};

ReportPreview::ReportPreview(Desk& desk, report::ReportRun& run, std::function<void()> print)
    : BaseForm(desk, "reportpreview", "Seitenansicht")
    , m_run(run)
    , m_print(std::move(print))
    , m_view(new PageView(run, [this](std::exception_ptr fault) { pageFailed(fault); }))
    , m_scroll(new QScrollArea)
    , m_pageLabel(new QLabel)
{
    lModal = true;
    isLogged = false;
    designedSize = {900, 700};
    setWindowTitle(app().getCaption("Seitenansicht") + " - " + run.layout().title);

    m_scroll->setObjectName("pages");
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_pageLabel->setObjectName("lblSeite");
    m_pageLabel->setMinimumWidth(
        m_pageLabel->fontMetrics().horizontalAdvance("Seite 0000 von 0000"));

    const std::vector<std::pair<QString, int>> zooms = {{"Seitenbreite", 0}, {"50 %", 50},
                                                        {"75 %", 75},        {"100 %", 100},
                                                        {"150 %", 150},      {"200 %", 200}};
    auto* zoom = new QComboBox;
    zoom->setObjectName("cboZoom");
    for (const auto& [caption, percent] : zooms)
        zoom->addItem(caption, percent);
    // activated fires for a choice by the user, not for changes made in code. The box starts on
    // its first entry, which agrees with the setZoom(0) at the end of the constructor.
    connect(zoom, &QComboBox::activated, this, [this, zoom](int index) {
        this->desk().run([&] { setZoom(zoom->itemData(index).toInt()); });
    });

    VBox{
        HBox{
            button("cmdErste", {}, [this] { showPage(0); }).withIcon("go-first"),
            button("cmdVorige", {}, [this] { showPage(m_page - 1); }).withIcon("go-previous"),
            *m_pageLabel,
            button("cmdNaechste", {}, [this] { showPage(m_page + 1); }).withIcon("go-next"),
            button("cmdLetzte", {}, [this] { showPage(m_run.pageCount() - 1); })
                .withIcon("go-last"),
            *zoom,
            stretch,
            button("cmdDrucken", "\\<Drucken...", [this] { laysOut(m_print); })
                .withIcon("document-print"),
            button("cmdSchliessen", "\\<Schließen", [this] { release(); }),
        },
        weighted(1, *m_scroll),
    }
        .attachTo(this);

    // Interval 0 fires whenever the event loop has nothing else to do, so pages are counted
    // between the user's clicks and keys.
    m_counting.setInterval(0);
    connect(&m_counting, &QTimer::timeout, this,
            [this] { this->desk().run([this] { layOutMore(); }); });
    m_counting.start();
    // Comes last because it needs the view, the scroll area and the label. The viewport may not
    // have its final width yet; resizeEvent fits the page again.
    setZoom(0);
}

void ReportPreview::showPage(int page)
{
    // Buttons and keys pass m_page - 1 or m_page + 1 unchecked and rely on this: with 3 pages, -1
    // becomes 0 and 3 becomes 2. The inner max keeps the upper bound from falling below 0 when
    // there is no page, which std::clamp does not allow.
    m_page = std::clamp(page, 0, std::max(0, m_run.pageCount() - 1));
    setZoom(m_zoom);
}

void ReportPreview::setZoom(int percent)
{
    m_zoom = percent;
    double scale = percent / 100.0;
    if (percent == 0) {
        const double pagePixels = m_run.pageSize().width() / 25.4 * logicalDpiX();
        // The 40 pixels cover the 24 of PageView's two margins and leave 16 spare. A viewport of
        // 880 pixels and a page 210 mm wide at 96 dpi give 840 / 793.7, a scale of about 1.06. The
        // floor of 0.2 keeps a very narrow window from giving a zero or negative size.
        scale = std::max(0.2, (m_scroll->viewport()->width() - 40) / pagePixels);
    }
    m_view->show(m_page, scale);
    updateCaption();
}

bool ReportPreview::init()
{
    return laysOut([this] { m_run.layOutNext(); });
}

bool ReportPreview::laysOut(const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const report::LayoutError& error) {
        // Stopped before the box opens, since the box runs an event loop of its own in which the
        // timer would try the next pages.
        m_counting.stop();
        app().msgBox(QString::fromStdString(error.what()), box::exclamation);
        return false;
    }
}

void ReportPreview::pageFailed(std::exception_ptr fault)
{
    if (std::exchange(m_failed, true))
        return; // said once, though the page is painted again
    m_counting.stop();
    // The delay of 0 lets the paint event finish first. The fault is then thrown again inside
    // laysOut, so that a LayoutError gets the same message as one from counting; another exception
    // passes through to desk().run.
    QTimer::singleShot(0, this, [this, fault] {
        desk().run([&] { laysOut([&] { std::rethrow_exception(fault); }); });
        release();
    });
}

void ReportPreview::layOutMore()
{
    // A few pages at a time, so that the window answers while a long report is counted.
    const bool laidOut = laysOut([this] {
        // The loop ends early when layOutNext has no more to do. A report of 45 pages takes one
        // page in init and then 20, 20 and 4 here.
        for (int pages = 0; pages < 20 && m_run.layOutNext(); ++pages) {
        }
    });
    if (!laidOut) {
        release();
        return;
    }
    if (m_run.isComplete()) {
        m_counting.stop();
        setZoom(m_zoom); // a page count printed on the page is known now
    }
    updateCaption();
}

void ReportPreview::updateCaption()
{
    const QString count = m_run.isComplete() ? QString::number(m_run.pageCount()) : "...";
    m_pageLabel->setText(QString("Seite %1 von %2").arg(m_page + 1).arg(count));
}

void ReportPreview::resizeEvent(QResizeEvent* event)
{
    BaseForm::resizeEvent(event);
    if (m_zoom == 0) // the page keeps to the width of the window
        setZoom(0);
}

void ReportPreview::keyPressEvent(QKeyEvent* event)
{
    const std::map<int, std::function<void()>> keys = {
        {Qt::Key_PageDown, [this] { showPage(m_page + 1); }},
        {Qt::Key_PageUp, [this] { showPage(m_page - 1); }},
        {Qt::Key_Home, [this] { showPage(0); }},
        {Qt::Key_End, [this] { showPage(m_run.pageCount() - 1); }},
    };
    // With a modifier such as Ctrl these keys go on to the base class.
    if (const auto key = keys.find(event->key());
        key != keys.end() && event->modifiers() == Qt::NoModifier)
        return void(desk().run(key->second));
    if (event->matches(QKeySequence::Print))
        return void(desk().run([this] { laysOut(m_print); }));
    BaseForm::keyPressEvent(event);
}

} // namespace fondara

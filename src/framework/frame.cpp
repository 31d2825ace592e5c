/*
 * Wraps a form in a sub-window of the desk and keeps its place and size per user in the table
 * frmlayout. restoreLayout() starts from the designed size, lets a stored row override it and
 * remembers that row's key and geometry. saveLayout() relies on both to find the row and to skip a
 * write when nothing has moved. Errors of the store are swallowed on both ways, so a layout that
 * cannot be read or written never keeps a form from opening or closing.
 */
#include "framework/frame.h"

#include "framework/base_form.h"
#include "shell/tables/settings.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLayout>
#include <QScrollArea>
#include <QStyle>

namespace fondara {

namespace {

Assignments geometryValues(const QRect& rect)
{
    return {{db::frmlayout.left, rect.left()},
            {db::frmlayout.top, rect.top()},
            {db::frmlayout.width, rect.width()},
            {db::frmlayout.height, rect.height()}};
}

// Asked both on reading and on writing, since the data store need not be there for every form.
bool remembersLayout(const BaseForm& form)
{
    return form.keepsLayout && form.app().workspace().hasStore(Place::Data);
}

} // namespace

// m_form refers to the form itself, so it stays valid when the pointer is released to the scroll
// area below.
Frame::Frame(std::unique_ptr<BaseForm> form) : m_form(*form)
{
    Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (m_form.hasCloseBox)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    delete systemMenu(); // its Strg+F4 would rival the menu's

    // On a screen that is too small, the form scrolls instead of being cut off.
    auto* scroller = new QScrollArea;
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidgetResizable(true);
    // The scroll area owns the form from here on. It must be resizable, or the form would keep its
    // size when the window grows.
    scroller->setWidget(form.release());
    setWidget(scroller);

    setWindowTitle(m_form.windowTitle());
    connect(&m_form, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
}

QSize Frame::designedSize() const
{
    // The style has to be applied before sizes and metrics are read.
    ensurePolished();
    // While a form is hidden, a group keeps the size that it had before its labels got their texts.
    for (QWidget* child : m_form.findChildren<QWidget*>())
        child->updateGeometry();
    for (QLayout* layout : m_form.findChildren<QLayout*>())
        layout->invalidate();
    const QSize inner = m_form.designedSize.isValid() ? m_form.designedSize : m_form.sizeHint();
    const int border = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
    const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    // The border counts on both sides and the title once. An inner size of 440 x 320 with a border
    // of 4 and a title of 24 gives 448 x 352, provided that the form's minimum is no larger.
    return inner.expandedTo(m_form.minimumSizeHint()) + QSize(2 * border, title + 2 * border);
}

void Frame::restoreLayout()
{
    const QRect desk = parentWidget()->rect();
    QRect wanted = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, designedSize(), desk);
    if (remembersLayout(m_form)) {
        try {
            const auto& layouts = db::frmlayout;
            Store& store = m_form.app().data();
            // Cut to the column's width, so that the search compares the same text that an insert
            // stores. Names that differ only beyond that width would share one row.
            const QString name = cutText(m_form.objectName(), layouts.formular.width());
            std::optional<Row> row = store.first(layouts, layouts.userid == m_form.app().nUserID
                                                              && layouts.formular == name);
            if (!row) {
                const Store::Unrecorded notTheClerksData(store);
                row = store.newRow(layouts, geometryValues(wanted));
                row->set({{layouts.userid, m_form.app().nUserID}, {layouts.formular, name}});
                // The row takes over the number that the store gave it, so that its key can be
                // kept for saveLayout().
                row->set(layouts.lfdnr, store.insertAll(layouts, {*row}).front());
            }
            m_layoutKey = row->key();
            // Kept as stored, before any widening, centring or clamping. If these change the
            // window, saveLayout() sees a difference and writes the new geometry.
            m_storedGeometry = QRect((*row)[layouts.left], (*row)[layouts.top],
                                     (*row)[layouts.width], (*row)[layouts.height]);
            // A stored size never goes below the designed one, so a form that has gained controls
            // since then still shows them.
            wanted = QRect(m_storedGeometry.topLeft(),
                           m_storedGeometry.size().expandedTo(wanted.size()));
        } catch (const StoreError&) {
            // Then it opens as designed.
        }
    }
    // This replaces only the stored position; the stored size still counts.
    if (m_form.isCentred)
        wanted.moveCenter(desk.center());
    setGeometry(wanted);
    keepOnDesk();
}

void Frame::saveLayout()
{
    // Key 0 means that no row was read or created, so there is nothing to update.
    if (m_layoutKey == 0 || geometry() == m_storedGeometry || !remembersLayout(m_form))
        return;
    try {
        const Store::Unrecorded notTheClerksData(m_form.app().data());
        m_form.app().data().update(db::frmlayout, m_layoutKey, geometryValues(geometry()));
    } catch (const StoreError&) {
        // Not worth a message: it opens as it did this time.
    }
}

void Frame::keepOnDesk()
{
    const QRect desk = parentWidget()->rect();
    // Never larger than the desk, which keeps the upper limits below from falling under 0, as
    // std::clamp requires. On a desk 1000 wide, a window of 400 at x 800 moves to 600.
    const QSize fitting = m_form.lAutoSize ? desk.size() : size().boundedTo(desk.size());
    setGeometry({{std::clamp(x(), 0, desk.width() - fitting.width()),
                  std::clamp(y(), 0, desk.height() - fitting.height())},
                 fitting});
}

void Frame::setBlocked(bool blocked)
{
    // Qt takes the focus away from a disabled widget, so it is noted beforehand. When already
    // disabled, a second call would note the wrong one.
    if (blocked && isEnabled())
        m_form.rememberFocus();
    setDisabled(blocked);
}

void Frame::closeEvent(QCloseEvent* event)
{
    // Qt must not close the window by itself: release() decides, run as a command of the desk.
    event->ignore();
    m_form.desk().run([this] { m_form.release(); });
}

} // namespace fondara

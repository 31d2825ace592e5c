#include "framework/screen_fit.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

namespace fondara {

namespace {

/// Only once a window is shown does it know its screen and the frame around it.
class ScreenFit : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType())
            fit(*static_cast<QWidget*>(watched));
        return false;
    }

private:
    static void fit(QWidget& window)
    {
        if (!window.isWindow())
            return;
        const Qt::WindowType type = window.windowType();
        // A window that is to be maximized needs this too where no window manager does it, as
        // under xvfb-run.
        if (type == Qt::Popup || type == Qt::ToolTip || !window.screen())
            return;
        const QRect room = window.screen()->availableGeometry();
        const QSize frame = window.frameGeometry().size() - window.size();
        const QSize fitting = window.size().boundedTo(room.size() - frame);
        if (fitting != window.size())
            window.resize(fitting);
        // A window that its least size keeps larger than the room shows its top left corner.
        const QRect outline = window.frameGeometry();
        const QPoint inside(
            std::max(room.left(), std::min(outline.left(), room.right() - outline.width() + 1)),
            std::max(room.top(), std::min(outline.top(), room.bottom() - outline.height() + 1)));
        if (inside != outline.topLeft())
            window.move(inside);
    }
};

} // namespace

void keepWindowsOnScreen()
{
    static ScreenFit* const fit = [] {
        auto* made = new ScreenFit(qApp);
        qApp->installEventFilter(made);
        return made;
    }();
    Q_UNUSED(fit);
}

} // namespace fondara

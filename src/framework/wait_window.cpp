#include "framework/wait_window.h"

#include "framework/style.h"

#include <QKeyEvent>

namespace fondara {

WaitWindow::WaitWindow(const QString& text, QWidget* over)
    : QLabel(text, over, Qt::Popup | Qt::FramelessWindowHint)
{
    setObjectName("waitwindow");
    dressAsNotice(*this);
    // The click that ends it belongs to it, and reaches nothing behind it.
    setAttribute(Qt::WA_NoMouseReplay);
}

void WaitWindow::waitAt(QPoint place)
{
    adjustSize();
    move(parentWidget()->mapToGlobal(place) - QPoint(width() / 2, 0));
    show();
    m_waiting.exec();
}

void WaitWindow::keyPressEvent(QKeyEvent* event)
{
    // Shift or Ctrl alone is no key to a clerk.
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
        return;
    default:
        close();
    }
}

void WaitWindow::mousePressEvent(QMouseEvent*)
{
    close();
}

void WaitWindow::hideEvent(QHideEvent* event)
{
    QLabel::hideEvent(event);
    m_waiting.quit();
}

void dressAsNotice(QLabel& label)
{
    label.setTextFormat(Qt::PlainText);
    label.setContentsMargins(18, 7, 18, 7);
    label.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, colours::text);
    palette.setColor(QPalette::WindowText, Qt::white);
    label.setPalette(palette);
}

} // namespace fondara

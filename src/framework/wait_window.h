#pragma once

#include <QEventLoop>
#include <QLabel>

namespace fondara {

/// A notice that holds up the program until the clerk presses a key or clicks, anywhere. It is a
/// pop-up, so that it gets the key and the click wherever they are aimed, and takes both for
/// itself.
class WaitWindow : public QLabel
{
public:
    WaitWindow(const QString& text, QWidget* over);

    /// Shows it with its top centre at `place`, in the coordinates of the main window, and returns
    /// when it has gone.
    void waitAt(QPoint place);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QEventLoop m_waiting;
};

/// The look of every notice: light text on the dark colour of the text.
void dressAsNotice(QLabel& label);

} // namespace fondara

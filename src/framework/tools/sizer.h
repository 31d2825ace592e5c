#pragma once

#include "framework/controls/control.h"

namespace fondara {

/// A grip in the corner of a form, which the clerk drags to resize the window, and whose shortcut
/// menu offers fixed sizes. The layout moves the controls; the grip lets their type follow. Create
/// it after the form's layout.
class Sizer : public ControlOf<Sizer, QWidget>
{
public:
    explicit Sizer(BaseForm& form);

    /// Entries "percentage=prompt" with ";" between them; "\-" is a separator.
    QString sizeMenuText = "80=Größe \\<80%;90=Größe \\<90%;100=Orginal\\<größe;"
                           "115=Größe 1\\<15%;125=Größe 1\\<25%;140=Größe 1\\<40%";
    bool fontSizing = true;

    /// Of the size that the form had when it was first shown.
    void sizeTo(int percent);
    /// Type shrinks less than the window does.
    static double fontFactor(double widthFactor, double heightFactor);

private:
    bool isUsable() const override { return true; }
    QSize room() const;
    void resizeForm(QSize wanted);
    void frmResize();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent*) override;

    QSize m_reference;
    qreal m_referencePoints = 0;
    std::optional<QPoint> m_dragStart;
    QSize m_sizeAtDragStart;
};

} // namespace fondara

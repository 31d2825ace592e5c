#pragma once

#include <QMdiSubWindow>
#include <QPointer>

namespace fondara {

class BaseForm;

/// The border and title bar around a form. It remembers, per user, where the form was left.
class Frame : public QMdiSubWindow
{
public:
    explicit Frame(std::unique_ptr<BaseForm> form);

    void restoreLayout();
    void saveLayout();
    /// After the main window has changed its size.
    void keepOnDesk();
    /// While a modal form is open over it.
    void setBlocked(bool blocked);

private:
    void closeEvent(QCloseEvent* event) override;
    QSize designedSize() const;

    BaseForm& m_form;
    int m_layoutKey = 0;
    QRect m_storedGeometry;
};

} // namespace fondara

#include "framework/speaker.h"

#include "framework/base_form.h"
#include "framework/wait_window.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace fondara {

namespace {

using Button = QMessageBox::StandardButton;

/// In milliseconds: quicker than the eye reads.
// Work that tells of each of its many rows would spend more time painting than working: its
// progress is painted again after so many calls and so many milliseconds, which keeps the count of
// paints the same on a quicker machine and a slower one; work that tells seldom, after a while.
constexpr qint64 progressInterval = 100;
constexpr int progressCalls = 500;
constexpr qint64 progressLongest = 5000;

// In the order of Answer.
constexpr std::array allButtons{Button::Ok,     Button::Cancel, Button::Abort, Button::Retry,
                                Button::Ignore, Button::Yes,    Button::No};

std::vector<Button> buttonsOf(int type)
{
    switch (type & 0xf) {
    case box::okCancel:
        return {Button::Ok, Button::Cancel};
    case box::abortRetryIgnore:
        return {Button::Abort, Button::Retry, Button::Ignore};
    case box::yesNoCancel:
        return {Button::Yes, Button::No, Button::Cancel};
    case box::yesNo:
        return {Button::Yes, Button::No};
    case box::retryCancel:
        return {Button::Retry, Button::Cancel};
    default:
        return {Button::Ok};
    }
}

QMessageBox::Icon iconOf(int type)
{
    switch (type & 0xf0) {
    case box::stop:
        return QMessageBox::Critical;
    case box::question:
        return QMessageBox::Question;
    case box::exclamation:
        return QMessageBox::Warning;
    default:
        return QMessageBox::Information;
    }
}

/// A box is as wide as its text, which for a short question would cut off the title.
void widenForTitle(QMessageBox& box)
{
    constexpr int roomForTitleButtons = 100;
    constexpr int widest = 420;
    auto* label = box.findChild<QLabel*>("qt_msgbox_label");
    if (!label)
        return;
    const int wanted = std::min(
        box.fontMetrics().horizontalAdvance(box.windowTitle()) + roomForTitleButtons, widest);
    // A minimum width takes the place of the text's own, and the box would cut a wider text.
    if (label->fontMetrics().size(0, label->text()).width() < wanted)
        label->setMinimumWidth(wanted);
}

} // namespace

Speaker::Speaker(Desk& desk) : m_desk(desk), m_banner(new QLabel(&desk))
{
    m_banner->setObjectName("notice");
    dressAsNotice(*m_banner);
    m_banner->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_banner->hide();

    m_bannerTime.setSingleShot(true);
    m_bannerTime.setInterval(3000);
    QObject::connect(&m_bannerTime, &QTimer::timeout, m_banner, &QWidget::hide);
}

Answer Speaker::messageBox(const QString& text, int type, const QString& title)
{
    progress({});
    QMessageBox box(iconOf(type), title.isEmpty() ? "Fondara" : title, text, {}, &m_desk);
    box.setTextFormat(Qt::PlainText);
    const std::vector<Button> buttons = buttonsOf(type);
    for (const Button button : buttons)
        box.addButton(button);
    box.setDefaultButton(buttons[std::min<size_t>(type >> 8 & 3, buttons.size() - 1)]);

    // "No" discards entries, so Escape must not stand for it; Qt would choose it otherwise.
    if ((type & 0xf) == box::yesNo || (type & 0xf) == box::abortRetryIgnore) {
        QPushButton* inert = box.addButton(QString(), QMessageBox::ActionRole);
        inert->setEnabled(false);
        inert->hide();
        box.setEscapeButton(inert);
        box.setWindowFlag(Qt::WindowCloseButtonHint, false);
    }

    widenForTitle(box);

    // Without a button pressed (the program is ending), the answer is the most cautious one.
    box.exec();
    const Button pressed = box.standardButton(box.clickedButton());
    const auto found =
        std::ranges::find(allButtons, pressed == Button::NoButton ? buttons.back() : pressed);
    return static_cast<Answer>(found - allButtons.begin() + 1);
}

QString Speaker::activeCaption() const
{
    return m_desk.activeForm() ? m_desk.activeForm()->windowTitle() : QString();
}

void Speaker::notice(const QString& text)
{
    showBanner(text);
    m_bannerTime.start();
    m_notices.notify(text);
}

void Speaker::waitForKey(const QString& text)
{
    progress({});
    m_bannerTime.stop();
    m_banner->hide();
    m_notices.notify(text);
    WaitWindow(text, &m_desk).waitAt({m_desk.width() / 2, m_desk.centralWidget()->y()});
}

void Speaker::progress(const QString& text)
{
    const bool wasBusy = std::exchange(m_isBusy, !text.isEmpty());
    if (!m_isBusy) {
        if (wasBusy)
            QApplication::restoreOverrideCursor();
        if (wasBusy && !m_bannerTime.isActive())
            m_banner->hide();
        return;
    }
    if (!wasBusy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    ++m_unpainted;
    if (wasBusy && m_painted.isValid()) {
        const qint64 elapsed = m_painted.elapsed();
        if (elapsed < progressLongest
            && (m_unpainted < progressCalls || elapsed < progressInterval))
            return;
    }
    m_painted.start();
    m_unpainted = 0;
    m_bannerTime.stop();
    const QRect before = m_banner->geometry();
    showBanner(text);
    // Painted without running the event loop, so that no timer or click gets into the work.
    m_desk.repaint(before.united(m_banner->geometry()));
}

void Speaker::showBanner(const QString& text)
{
    m_banner->setText(text);
    m_banner->resize(m_banner->sizeHint().boundedTo(m_desk.size()));
    m_banner->move((m_desk.width() - m_banner->width()) / 2, m_desk.centralWidget()->y());
    m_banner->raise();
    m_banner->show();
}

} // namespace fondara

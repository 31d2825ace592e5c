/*
 * Runs the program in a fiber and regains control whenever the program waits in an event loop,
 * even a nested one. A step hands a job to the fiber through `act`, and `settle` then answers
 * whatever box, menu or dialog has come up, until nothing is left to answer. Announcements wait in
 * one queue, of which only the front is compared with what appears. Mismatches are collected as
 * complaints and thrown when the outermost step ends, so the program is not left standing in a
 * box. Jobs that touch the windows therefore belong in the fiber, while checks between them can
 * run outside it.
 */
#include "support/window_driver.h"

#include "framework/wait_window.h"
#include "support/gui_fiber.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopedValueRollback>
#include <QTest>
#include <QThread>

namespace fondara {

namespace {

// In the order of Answer.
constexpr std::array boxButtons{QMessageBox::Ok,    QMessageBox::Cancel, QMessageBox::Abort,
                                QMessageBox::Retry, QMessageBox::Ignore, QMessageBox::Yes,
                                QMessageBox::No};

// Answers count from 1 and the array from 0: the answer with the value 2 is at index 1, Cancel.
// The result is null when the box does not have that button.
QAbstractButton* buttonFor(const QMessageBox& box, Answer answer)
{
    return box.button(boxButtons[static_cast<size_t>(answer) - 1]);
}

// Tries each number from 1 to 7, so the answers come in the order of `Answer` and not in the order
// on the screen. Callers take the last one as their fallback.
std::vector<Answer> answersOf(const QMessageBox& box)
{
    std::vector<Answer> answers;
    for (int number = 1; number <= int(boxButtons.size()); ++number) {
        if (buttonFor(box, Answer(number)))
            answers.push_back(Answer(number));
    }
    return answers;
}

Desk* findDesk()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* desk = dynamic_cast<Desk*>(window))
            return desk;
    }
    return nullptr;
}

} // namespace

WindowDriver::WindowDriver() = default;

WindowDriver::~WindowDriver()
{
    // An exception must not leave a destructor, so a program that cannot be ended stops the whole
    // test run with its reason.
    try {
        stop();
    } catch (const std::exception& fault) {
        qFatal("The program did not end: %s", fault.what());
    }
}

void WindowDriver::start(std::function<void()> program)
{
    stop();
    m_fiber = std::make_unique<GuiFiber>(std::move(program));
    m_fiber->run();
    // The program may already have ended in its first run, for instance when its start is refused;
    // then there is no main window to listen to.
    if (isRunning()) {
        m_listening = desk().speaker().notices().subscribe(
            [this](const QString& text) { m_notices.append(text); });
    }
    settle();
}

void WindowDriver::stop()
{
    // A modal form holds an event loop inside another, so one request to leave may not be enough.
    // It is repeated until the fiber has ended, 20 times at most. Without a main window, only the
    // application's event loop can be told to exit.
    for (int attempt = 0; isRunning(); ++attempt) {
        if (attempt == 20)
            throw std::runtime_error("it keeps starting event loops");
        m_fiber->run([] { findDesk() ? findDesk()->quit() : QCoreApplication::exit(); });
    }
    m_fiber.reset();
}

bool WindowDriver::isRunning() const
{
    return m_fiber && !m_fiber->hasEnded();
}

Desk& WindowDriver::desk() const
{
    if (!isRunning() || !findDesk())
        throw ImpossibleStep("The program is not running.");
    return *findDesk();
}

BaseForm& WindowDriver::form() const
{
    if (!desk().activeForm())
        throw ImpossibleStep("No form is open.");
    return *desk().activeForm();
}

QString WindowDriver::formName() const
{
    return desk().activeForm() ? form().objectName() : QString();
}

WindowDriver& WindowDriver::expectBox(const QString& text, Answer answer)
{
    m_expected.push_back({text, answer});
    return *this;
}

WindowDriver& WindowDriver::expectMenu(const QString& prompt)
{
    // The missing answer is what marks a menu: `answerMenu` takes only an entry without one that
    // is neither a file nor a printer.
    m_expected.push_back({prompt, {}});
    return *this;
}

WindowDriver& WindowDriver::expectFile(const QString& path)
{
    m_expected.push_back({path, {}, true});
    return *this;
}

WindowDriver& WindowDriver::expectPrinter(const QString& pdf)
{
    m_expected.push_back({.text = pdf, .isPrinter = true});
    return *this;
}

void WindowDriver::answerOtherBoxes(
    std::function<Answer(const QString&, std::vector<Answer>)> answer)
{
    m_otherBoxes = std::move(answer);
}

void WindowDriver::answerOtherMenus(std::function<QString(const QStringList&)> choose)
{
    m_otherMenus = std::move(choose);
}

void WindowDriver::act(std::function<void()> job)
{
    if (!isRunning())
        throw ImpossibleStep("The program is not running.");
    // Returns when the job is done or when it waits in an event loop of its own. In the second
    // case the job is still unfinished, so it must hold copies of the caller's local values and no
    // references to them.
    m_fiber->run(std::move(job));
    settle();
}

void WindowDriver::run(const std::function<void()>& command)
{
    // The command is copied because one that opens a modal form goes on after this call has
    // returned.
    act([this, command] { desk().run(command); });
}

void WindowDriver::wait(std::chrono::milliseconds time)
{
    // Sleeping alone would leave the program standing still. An empty job every 10 ms gives its
    // event loop a turn, so 50 ms make about five turns, and a box that a timer brings up is
    // answered on the way.
    for (const QDeadlineTimer end(time); !end.hasExpired(); QThread::msleep(10))
        act({});
}

void WindowDriver::open(const QString& window, const Arguments& arguments)
{
    run([this, window, arguments] { desk().doForm(window, arguments); });
}

/// Answers what has come up. Inside a step of several keys and clicks, complaints wait for its end.
void WindowDriver::settle()
{
    // Answering one box may bring up the next, so everything is looked for again after each
    // answer. The limit of 200 rounds ends a test whose program asks the same thing again and
    // again.
    for (int round = 0; isRunning()
                        && (answerBox() || answerWaitWindow() || answerMenu() || answerFileDialog()
                            || answerPrintDialog());
         ++round) {
        if (round == 200)
            throw std::runtime_error("The boxes do not end: "
                                     + m_complaints.value(0).toStdString());
    }
    // No window manager gives the main window its turn back after a box.
    if (isRunning() && findDesk() && !QApplication::activeModalWidget() && !desk().isActiveWindow())
        m_fiber->run([this] { desk().activateWindow(); });
    // Between the parts of a step, an announced box may still be to come. Only the outermost step
    // may judge what is missing.
    if (m_openSteps > 0)
        return;

    // Both lists are emptied as they are reported, so that a failure caught by the test does not
    // show up again in the next step.
    for (const Expected& missed : std::exchange(m_expected, {}))
        m_complaints.append("This did not come up: " + missed.text);
    if (!m_complaints.isEmpty())
        throw std::runtime_error(std::exchange(m_complaints, {}).join('\n').toStdString());
}

void WindowDriver::step(const std::function<void()>& parts)
{
    {
        // The count goes back even when a part throws; otherwise no later step would ever report
        // its complaints.
        const QScopedValueRollback open(m_openSteps, m_openSteps + 1);
        parts();
    }
    settle();
}

bool WindowDriver::answerBox()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box)
        return false;
    // The last button offered serves when nothing else decides, since the box has to be closed in
    // any case.
    Answer answer = answersOf(*box).back();
    // Only the front counts. With A and B announced and B coming first, B is reported as
    // unexpected, A is then matched, and B is left over and reported as missing too. An announced
    // answer whose button the box lacks does not match either.
    if (!m_expected.empty() && m_expected.front().answer
        && box->text().contains(m_expected.front().text)
        && buttonFor(*box, *m_expected.front().answer)) {
        answer = *m_expected.front().answer;
        m_expected.pop_front();
    } else if (m_otherBoxes) {
        answer = m_otherBoxes(box->text(), answersOf(*box));
        if (!buttonFor(*box, answer)) {
            m_complaints.append("A box has no such button: " + box->text());
            answer = answersOf(*box).back();
        }
    } else {
        m_complaints.append("An unexpected box came up: " + box->text());
    }
    // The click runs in the fiber because it resumes the code that waits behind the box, which may
    // go on to open another one.
    m_fiber->run([button = buttonFor(*box, answer)] { button->click(); });
    return true;
}

/// A wait window is announced like a box, and is ended by a key.
bool WindowDriver::answerWaitWindow()
{
    auto* window = dynamic_cast<WaitWindow*>(QApplication::activePopupWidget());
    if (!window)
        return false;
    if (!m_expected.empty() && m_expected.front().answer
        && window->text().contains(m_expected.front().text)) {
        m_expected.pop_front();
    } else if (m_otherBoxes) {
        // A wait window has no buttons to choose from, so the handler is told of the text and its
        // answer is not used.
        m_otherBoxes(window->text(), {Answer::Ok});
    } else {
        m_complaints.append("An unexpected wait window came up: " + window->text());
    }
    m_fiber->run([window] { QTest::keyClick(window, Qt::Key_Space); });
    return true;
}

bool WindowDriver::answerMenu()
{
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return false;
    QMap<QString, QAction*> offered;
    for (QAction* action : menu->actions()) {
        // Entries that are disabled or have no text, such as separators, cannot be chosen. The
        // marks of the access keys go, so "&Kopieren" is found as "Kopieren".
        if (action->isEnabled() && !action->text().isEmpty())
            offered[action->text().remove('&')] = action;
    }
    QString prompt;
    if (!m_expected.empty() && !m_expected.front().answer && !m_expected.front().isFile
        && !m_expected.front().isPrinter) {
        prompt = m_expected.front().text;
        m_expected.pop_front();
    } else if (m_otherMenus) {
        // The prompts come sorted by their text, not in the order of the menu.
        prompt = m_otherMenus(offered.keys());
    } else if (!m_otherBoxes) {
        m_complaints.append("An unexpected menu came up.");
    }
    // An empty or unknown prompt gives null, and the menu is then closed without a choice.
    QAction* chosen = offered.value(prompt);
    if (!chosen && !prompt.isEmpty())
        m_complaints.append("The menu does not offer " + prompt);
    m_fiber->run([menu, chosen] {
        menu->setActiveAction(chosen);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, {});
        chosen ? QApplication::sendEvent(menu, &enter) : menu->close();
    });
    return true;
}

bool WindowDriver::answerFileDialog()
{
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog)
        return false;
    QString path;
    if (!m_expected.empty() && m_expected.front().isFile) {
        path = m_expected.front().text;
        m_expected.pop_front();
    } else if (!m_otherBoxes) {
        // With a handler for other boxes set, an unannounced file dialog is cancelled without a
        // complaint, as the path stays empty.
        m_complaints.append("An unexpected file dialog came up.");
    }
    // Accepting may destroy the dialog, so it is watched by a pointer that then becomes null.
    const QPointer<QFileDialog> open(dialog);
    m_fiber->run([dialog, path] {
        // As typed, so that it need not wait for the folder to be read.
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        if (path.isEmpty() || !name) {
            dialog->reject();
            return;
        }
        name->setText(path);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    // A name that the dialog refuses leaves it open.
    if (open && QApplication::activeModalWidget() == open) {
        m_complaints.append("The file dialog refused " + path);
        m_fiber->run([open] { open->reject(); });
    }
    return true;
}

bool WindowDriver::answerPrintDialog()
{
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    if (!dialog)
        return false;
    QString pdf;
    if (!m_expected.empty() && m_expected.front().isPrinter) {
        pdf = m_expected.front().text;
        m_expected.pop_front();
    } else if (!m_otherBoxes) {
        m_complaints.append("An unexpected print dialog came up.");
    }
    m_fiber->run([dialog, pdf] {
        if (pdf.isEmpty())
            return dialog->reject();
        // Set past the dialog's own controls, which know no printer without a print server.
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        // Output to a file is set on the dialog's printer before `done`, so that the code waiting
        // for the dialog finds it already in place.
        dialog->printer()->setOutputFileName(pdf);
        dialog->done(QDialog::Accepted);
    });
    return true;
}

QStringList WindowDriver::takeNotices()
{
    return std::exchange(m_notices, {});
}

void WindowDriver::screenshot(const QString& file) const
{
    // Draws the main window's own contents, so separate windows such as message boxes are not in
    // the picture.
    if (!desk().grab().save(file))
        throw std::runtime_error("Cannot write " + file.toStdString());
}

} // namespace fondara

#pragma once

#include "framework/base_form.h"

#include <deque>

namespace fondara {

class Grid;
class GuiFiber;
class MyTree;

/// A clerk could not do this now: the control is missing, hidden or disabled.
struct ImpossibleStep : std::runtime_error
{
    using runtime_error::runtime_error;
};

/// Works the running program as a clerk does, by keys and clicks on its real windows. Each step
/// returns when the program waits again, be it in a modal form.
///
/// A step throws when a clerk could not do it, when a box comes up that was not announced, and
/// when an announced one stays away:
///
///     ui.expectBox("Änderungen speichern?", Answer::Yes).press("Ctrl+F4");
///
/// Controls are sought by name: on the active form, then on the others, then on the main window.
class WindowDriver
{
public:
    WindowDriver();
    ~WindowDriver();

    /// Runs `program`, which shows a Desk and enters the event loop. One program at a time.
    void start(std::function<void()> program);
    /// Ends it without a question or a log-off.
    void stop();
    bool isRunning() const;

    Desk& desk() const;
    App& app() const { return desk().app(); }
    /// The active form.
    BaseForm& form() const;
    /// Its name; empty when there is none.
    QString formName() const;

    // What the next step is to bring up, in this order.

    /// A message box, or a wait window, whose text contains `text`.
    WindowDriver& expectBox(const QString& text, Answer answer = Answer::Ok);
    /// A shortcut menu, of which `prompt` is chosen; an empty one dismisses it.
    WindowDriver& expectMenu(const QString& prompt);
    /// A file dialog, in which `path` is typed and accepted; an empty one cancels it.
    WindowDriver& expectFile(const QString& path);
    /// A print dialog, which is accepted with its printer writing into the PDF file `pdf`.
    WindowDriver& expectPrinter(const QString& pdf);
    /// Answers the boxes that were not announced, which then are no failure.
    void answerOtherBoxes(std::function<Answer(const QString& text, std::vector<Answer>)> answer);
    /// Likewise chooses among the prompts that a shortcut menu offers; an empty one dismisses it.
    void answerOtherMenus(std::function<QString(const QStringList& prompts)> choose);

    // Steps.

    /// Runs code as a command of the program.
    void run(const std::function<void()>& command);
    /// Runs code in the program's event loop, as an event would.
    void act(std::function<void()> job);
    /// Lets the program's timers run.
    void wait(std::chrono::milliseconds time);
    void open(const QString& window, const Arguments& arguments = {});

    /// Clicks the toolbar button of an action, such as "cmd_save".
    void toolbar(const QString& action);
    /// By the prompts: `menu({"Datei", "Öffnen", "Kontenverwaltung"})`.
    void menu(const QStringList& path);
    /// One key, to the control that has the focus: "Tab", "F4", "Ctrl+S".
    void press(const QString& key);
    void type(const QString& text);

    void click(const QString& control);
    void doubleClick(const QString& control);
    void rightClick(const QString& control);
    /// At a spot of the control, in its own pixels.
    void clickAt(const QString& control, QPoint at);
    /// Presses the left button at `from`, moves to `to` and lets go there.
    void drag(const QString& control, QPoint from, QPoint to);
    /// Goes into a box and types over its text. The focus stays there, and so the text is not
    /// entered before the next step leaves the box or gives a command.
    void fill(const QString& control, const QString& text);
    /// An entry of a drop-down list, or a button of an option group, by its text.
    void choose(const QString& control, const QString& text);
    /// Clicks the tab of a page, named by its name or its caption.
    void turnTo(const QString& page);

    // A grid's columns go by name or heading, and its rows count from 0.
    void clickCell(const QString& grid, int row, const QString& column = {});
    void doubleClickCell(const QString& grid, int row, const QString& column = {});
    void rightClickCell(const QString& grid, int row, const QString& column = {});
    void clickHeading(const QString& grid, const QString& column);
    void doubleClickHeading(const QString& grid, const QString& column);
    /// Like fill: the cell is still being edited afterwards.
    void fillCell(const QString& grid, int row, const QString& column, const QString& text);
    void chooseInCell(const QString& grid, int row, const QString& column, const QString& text);

    // A node goes by key or text. The nodes above it are opened first.
    void clickNode(const QString& tree, const QString& node);
    void doubleClickNode(const QString& tree, const QString& node);
    void expandNode(const QString& tree, const QString& node);

    // What the clerk sees.

    QWidget& widget(const QString& name) const;
    template<class Widget>
    Widget& control(const QString& name) const
    {
        return dynamic_cast<Widget&>(widget(name));
    }
    /// Of a box, a label, a button or a drop-down list; of an option group, the chosen button's.
    QString text(const QString& control) const;
    bool isChecked(const QString& control) const;
    bool isVisible(const QString& control) const;
    /// Of an action, or of a control; a read-only box counts as disabled.
    bool isEnabled(const QString& name) const;
    bool isMenuEnabled(const QStringList& path) const;
    QString focusName() const;

    /// A check box reads "x" or "".
    QString cell(const QString& grid, int row, const QString& column) const;
    QStringList cells(const QString& grid, const QString& column) const;
    QColor cellColour(const QString& grid, int row, const QString& column) const;
    QColor cellBackground(const QString& grid, int row, const QString& column) const;
    /// The first row that shows `text` in the column; throws when there is none.
    int rowOf(const QString& grid, const QString& column, const QString& text) const;

    /// The notices shown since this was last asked.
    QStringList takeNotices();
    /// The whole main window.
    void screenshot(const QString& file) const;

private:
    struct Expected
    {
        QString text;
        std::optional<Answer> answer; ///< none for a menu or a file dialog
        bool isFile = false;
        bool isPrinter = false;
    };
    enum class Click { Single, Double, Right };

    void settle();
    void step(const std::function<void()>& parts);
    bool answerBox();
    bool answerWaitWindow();
    bool answerMenu();
    bool answerFileDialog();
    bool answerPrintDialog();
    QWidget& usable(const QString& name) const;
    QAction& menuAction(const QStringList& path) const;
    QModelIndex cellIndex(const QString& grid, int row, const QString& column) const;
    void clickAt(QWidget& widget, QPoint at, Click how);
    void clickOn(const QString& control, Click how);
    void clickCell(const QString& grid, int row, const QString& column, Click how);
    void clickHeading(const QString& grid, const QString& column, Click how);
    QWidget& openEditor(const QString& grid, int row, const QString& column);
    void pick(QWidget& list, const QString& text);
    QRect revealNode(MyTree& tree, const QString& node);

    std::unique_ptr<GuiFiber> m_fiber;
    std::deque<Expected> m_expected;
    std::function<Answer(const QString&, std::vector<Answer>)> m_otherBoxes;
    std::function<QString(const QStringList&)> m_otherMenus;
    int m_openSteps = 0;
    QStringList m_complaints;
    QStringList m_notices;
    Subscription m_listening;
};

} // namespace fondara

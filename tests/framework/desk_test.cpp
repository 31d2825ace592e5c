/*
 * Checks how the main window fits its screen, stacks modal forms, and enables or refuses commands
 * according to the form on top. Level forms open one another by their own buttons and write to one
 * shared log when they are entered or left. The tests clear that log just before the steps they
 * want to observe. The screen sizes are tried in a child process, which reports back line by line.
 */
#include "framework/forms.h"
#include "support/child_process.h"
#include "support/window_test.h"

#include <QMdiArea>
#include <QScreen>

namespace fondara {
namespace {

/// A modal form of the given depth, which opens the next one by its button "tiefer". The second
/// has a companion window and a toolbar of its own.
class Level : public FormLu
{
public:
    // The depth becomes part of the form's and the buttons' names, as in "ebene2" and "tiefer2",
    // so that a test can address one level while several are open.
    Level(Desk& desk, int depth, std::vector<QString>& log)
        : FormLu(desk, "ebene" + QString::number(depth), "Ebene")
        , m_depth(depth)
        , m_log(log)
    {
        lModal = true;
        VBox{
            button("tiefer" + QString::number(depth), "Tiefer",
                   [this, &desk, &log] { desk.doForm<Level>(m_depth + 1, log); }),
            button("melden" + QString::number(depth), "Melden",
                   [this] {
                       app().msgBox("Nur zur Kenntnis");
                       app().notice("Im Vorbeigehen");
                   }),
        }
            .attachTo(this);
        if (depth == 2) {
            // The command does nothing when run. What counts is whether it exists, which takes an
            // open "ebene2", and whether it is enabled.
            addToolBar("ebenenleiste", "Ebene",
                       {{.name = "cmd_begleiter", .text = "Begleiter", .run = [] {}}});
        }
    }

protected:
    // Logs the entry and, at the first start of the second level, opens the companion. Without
    // lFormStart() a later return to the form would open another one. Depth 20 gives it the name
    // "ebene20" and, not being 2, neither a toolbar nor a companion of its own.
    void activate() override
    {
        m_log.push_back(objectName() + " aktiv");
        if (m_depth == 2 && lFormStart()) {
            auto companion = std::make_unique<Level>(desk(), 20, m_log);
            // The constructor has made it modal. It has to be changed before opening, or the
            // companion would block its owner.
            companion->lModal = false;
            desk().openCompanion(*this, std::move(companion));
        }
    }
    // Returning true lets the form be left; the log entry shows that the question was put at all.
    bool deactivate() override
    {
        m_log.push_back(objectName() + " verlassen");
        return true;
    }

private:
    int m_depth;
    std::vector<QString>& m_log;
};

class DeskTest : public WindowTest
{
protected:
    std::vector<QString> log;
};
ON_SQLITE(DeskTest);

// Reports two lines, the verdict on the position and then the width, and the parent must read them
// in this order. The events are processed first so that the frame is measured after the window has
// been shown.
CHILD_PROGRAM(showTheDesk)
{
    App app;
    Desk desk(app);
    desk.show();
    QApplication::processEvents();
    const QRect screen = desk.screen()->availableGeometry();
    tellParent(screen.contains(desk.frameGeometry()) ? "on the screen" : "past its edge");
    tellParent(QString::number(desk.width()));
}

// Under a display smaller than the clerks' usual one, such as xvfb-run's 1280 × 1024, the main
// window's right edge is still on the screen.
TEST(DeskScreen, TheMainWindowIsNoWiderThanItsScreen)
{
    // The width wanted is 1366, or the screen's own where that is smaller. Ten pixels are allowed
    // for: on a 1280 screen the window must be at least 1270 wide.
    for (const auto& [screen, width] :
         {std::pair{"1280x1024", 1280}, {"1024x600", 1024}, {"1920x1080", 1366}}) {
        qputenv("FONDARA_SCREEN", screen);
        ChildProcess child("showTheDesk");
        // The child has its copy of the environment by now; removing the variable keeps it from
        // the programs started later.
        qunsetenv("FONDARA_SCREEN");
        EXPECT_EQ(child.readLine(), "on the screen") << screen;
        EXPECT_GE(child.readLine().toInt(), width - 10) << screen;
        EXPECT_EQ(child.exitCode(), 0);
    }
}

TEST_P(DeskTest, ModalFormsNestFourDeepAndOwnACompanionAndAToolbar)
{
    start();
    ui.run([&] { ui.desk().doForm<Level>(1, log); });
    ui.click("tiefer1");
    ASSERT_EQ(ui.formName(), "ebene20") << "the companion comes up over its owner";
    EXPECT_TRUE(ui.isEnabled("cmd_begleiter"));
    // The companion is on top, yet its owner's button still works. The third level is modal again
    // and blocks both of them, along with the toolbar.
    ui.click("tiefer2");
    EXPECT_FALSE(ui.isEnabled("cmd_begleiter") || ui.isEnabled("tiefer20"));
    ui.click("tiefer3");
    ASSERT_EQ(ui.formName(), "ebene4");
    for (const char* blocked : {"tiefer1", "tiefer2", "tiefer3", "tiefer20"})
        EXPECT_FALSE(ui.isEnabled(blocked)) << blocked;

    // Neither menu and toolbar, nor a box, nor a notice leave the top form.
    log.clear();
    EXPECT_TRUE(ui.isMenuEnabled({"Datei", "Schließen"}));
    ui.menu({"Ansicht", "Erster Satz"});
    ui.toolbar("cmd_locate");
    ui.expectBox("Nur zur Kenntnis").click("melden4");
    EXPECT_EQ(ui.takeNotices(), QStringList{"Im Vorbeigehen"});
    EXPECT_EQ(ui.formName(), "ebene4");
    EXPECT_EQ(log, std::vector<QString>{});

    // Two ways of closing: the key ends the fourth level and the toolbar the third.
    ui.press("Ctrl+F4");
    ui.toolbar("cmd_cancel");
    ASSERT_EQ(ui.formName(), "ebene2");
    EXPECT_TRUE(ui.desk().findChild<QMdiArea*>()->updatesEnabled())
        << "the forms behind are painted again once their callers have taken up their work";
    EXPECT_TRUE(ui.isEnabled("cmd_begleiter"));
    log.clear();
    ui.expectBox("Nur zur Kenntnis").click("melden20");
    EXPECT_EQ(ui.formName(), "ebene20");
    EXPECT_TRUE(ui.isEnabled("cmd_begleiter")) << "its companion keeps the toolbar usable";
    EXPECT_EQ(log, std::vector<QString>{"ebene20 aktiv"}) << "no leaving question within the set";

    // The click makes the owner the active form again, so that Ctrl+F4 closes "ebene2" and not its
    // companion.
    ui.expectBox("Nur zur Kenntnis").click("melden2");
    ui.press("Ctrl+F4");
    EXPECT_EQ(ui.formName(), "ebene1");
    EXPECT_EQ(ui.desk().findForm("ebene20"), nullptr) << "the companion closes with its owner";
    // The toolbar went with its form, so the name is unknown and the query throws instead of
    // answering false.
    EXPECT_THROW(ui.isEnabled("cmd_begleiter"), std::runtime_error);
}

TEST_P(DeskTest, WithoutAFormTheToolbarOnlyEndsAndAFixedFormStaysOpen)
{
    const auto enabled = [&] {
        QStringList names;
        for (const char* name : {"cmd_first", "cmd_edit", "cmd_new", "cmd_save", "cmd_undo",
                                 "cmd_delete", "cmd_locate", "cmd_print", "cmd_cancel"}) {
            if (ui.isEnabled(name))
                names << name;
        }
        return names.join(' ');
    };
    start();
    EXPECT_EQ(enabled(), "cmd_cancel");
    EXPECT_FALSE(ui.isMenuEnabled({"Datei", "Schließen"}));

    ui.run([&] { ui.desk().doForm<Level>(1, log); });
    // Toolbar and Ctrl+F4 explain the refusal in a box. Esc is refused too, but no box is expected
    // for it.
    ui.form().closable = false;
    ui.expectBox("Dieses Formular ist nicht schließbar!").toolbar("cmd_cancel");
    ui.press("Esc");
    ui.expectBox("Dieses Formular ist nicht schließbar!").press("Ctrl+F4");
    EXPECT_EQ(ui.formName(), "ebene1");

    ui.form().closable = true;
    // Esc closes the form and leaves the program running. The same cmd_cancel that closes a form
    // then ends the program, because none is open.
    ui.press("Esc");
    EXPECT_TRUE(ui.isRunning());
    ui.toolbar("cmd_cancel");
    EXPECT_FALSE(ui.isRunning()) << "without a form it ends the program unasked";
}

} // namespace
} // namespace fondara

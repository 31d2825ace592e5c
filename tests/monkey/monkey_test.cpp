// Every window under random input. FONDARA_STEPS sets the length of a round and FONDARA_SEED its
// course; FONDARA_TRACE prints each step, for a crash that leaves no time to report.

#include "base/clock.h"
#include "framework/edit_form.h"
#include "monkey/monkey.h"
#include "screenshots/scenes.h"
#include "shell/tables/workstations.h"
#include "support/window_test.h"

namespace fondara {
namespace {

/// Not a window: the round starts as the program does, and goes on through the menu.
const QString roaming = "roaming";

/// These are opened on something, such as a library, that a new installation has as well.
const QStringList scenesWithoutData{"bibliothek",    "editcaption", "editmemo",
                                    "fileselection", "frmfiltr",    "getdate"};

int setting(const char* name, int otherwise)
{
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariableIntValue(name) : otherwise;
}

QStringList subjects()
{
    const std::set<QString> windows = allWindows();
    return QStringList(windows.begin(), windows.end()) << roaming;
}

/// The fixture's parameter is the engine alone, so a round learns its window from its name.
std::vector<Engine> bothEnginesForEachSubject()
{
    std::vector<Engine> engines;
    for (qsizetype left = subjects().size(); left > 0; --left)
        engines.insert(engines.end(), {Engine::Sqlite, Engine::Postgres});
    return engines;
}

std::string roundName(const testing::TestParamInfo<Engine>& info)
{
    return subjects().at(info.index / 2).toStdString() + '_' + engineName(info);
}

QString testName()
{
    return testing::UnitTest::GetInstance()->current_test_info()->name();
}

/// Each test has a course of its own, which does not change when a window is added.
quint64 seedOfTest()
{
    return quint64(setting("FONDARA_SEED", 1)) << 16 | qChecksum(testName().toUtf8());
}

class MonkeyTest : public WindowTest
{
protected:
    MonkeyTest()
    {
        expectsLoggedErrors = true; // play() looks for them itself, and tells the way there
        QDir::setCurrent(folder()); // where a typed text is taken for a file name
    }
    ~MonkeyTest() override { QDir::setCurrent(m_folderBefore); }

    /// Up to one of the scene's pictures.
    void enterScene()
    {
        struct Reached
        {};
        // A scene may close its form after the last picture.
        for (const int chance : {25, 100}) {
            try {
                playScene(subject, ui, [&](const QString& picture) {
                    monkey.note("scene " + picture);
                    if (dice.percent(chance))
                        throw Reached();
                });
            } catch (const Reached&) {
            }
            if (ui.desk().activeForm())
                return;
        }
    }

    void restart(bool withFirstWindow)
    {
        monkey.note("starts the program");
        startWorkstation(ui, {.home = site.home(), .password = site.password}, withFirstWindow);
    }

    /// Whenever the window has closed, the monkey roams for a while and is then brought back.
    void play(const std::function<void()>& bringUp)
    {
        constexpr int excursion = 8;
        bringUp();
        monkey.settleHere();
        for (int left = setting("FONDARA_STEPS", 100), away = 0; left > 0; --left) {
            ASSERT_EQ(loggedError(), "") << monkey.trail().toStdString();
            if (!ui.isRunning()) {
                restart(true);
            } else if (subject == roaming || monkey.hasHome() || ++away < excursion) {
                monkey.step();
            } else {
                away = 0;
                bringBack(bringUp);
            }
        }
        monkey.closeForms();
        ASSERT_EQ(loggedError(), "") << monkey.trail().toStdString();
    }

    void bringBack(const std::function<void()>& bringUp)
    {
        monkey.closeForms();
        if (!ui.isRunning() || ui.desk().activeForm())
            restart(false);
        ui.app().pnAktJahr = Clock::today().year(); // the scenes look for their rows in it
        try {
            bringUp();
        } catch (const ImpossibleStep&) {
            // The monkey has changed the rows that the scene counts on.
        }
        monkey.settleHere();
    }

    const QString subject = testName().section('/', -1).section('_', 0, -2);
    Monkey monkey{ui, seedOfTest()};
    example::Dice dice{~seedOfTest()};

private:
    QString loggedError() { return m_program->value(from(db::errorlog), db::errorlog.cerrmsg); }

    const QString m_folderBefore = QDir::currentPath();
    const std::unique_ptr<Store> m_program = site.openProgram();
};

TEST_P(MonkeyTest, OnDemoData)
{
    loadDemo();
    start();
    play([this] { subject == roaming ? restart(true) : enterScene(); });
}

TEST_P(MonkeyTest, OnEmptyInstallation)
{
    start();
    bool withNewRow = dice.percent(50);
    play([&] {
        if (subject == roaming)
            return restart(true);
        if (scenesWithoutData.contains(subject))
            return enterScene();
        // With a new row and without in turn, and at once the other way where one does not open.
        for (int tries = 0; tries < 2 && !ui.desk().activeForm(); ++tries) {
            monkey.note(withNewRow ? "opens with a new row" : "opens");
            ui.open(subject, {std::exchange(withNewRow, !withNewRow), EditForm::editable});
        }
    });
}

INSTANTIATE_TEST_SUITE_P(, MonkeyTest, testing::ValuesIn(bothEnginesForEachSubject()), roundName);

} // namespace
} // namespace fondara

// Every window under random input. FONDARA_STEPS sets the length of a round and FONDARA_SEED its
// course; FONDARA_TRACE prints each step, for a crash that leaves no time to report.

#include "app/windows.h"
#include "base/clock.h"
#include "financing/tables/bookings.h"
#include "financing/tables/plans.h"
#include "financing/tables/positions.h"
#include "framework/edit_form.h"
#include "monkey/monkey.h"
#include "screenshots/scenes.h"
#include "shell/tables/workstations.h"
#include "support/window_test.h"

#include <QScopeGuard>

namespace fondara {
namespace {

/// Not a window: the round starts as the program does, and goes on through the menu.
const QString roaming = "roaming";
/// The same, always as the clerk with few rights.
const QString roamingAsAushilfe = "roaming_aushilfe";

/// A clerk who may look at projects, plans and accounts and save what is there, but may do
/// nothing else: the monkey also meets every window's refusals.
const QString aushilfe = "Aushilfe";
const std::set<Right> rightsOfAushilfe{
    Right::Save,           Right::AccountViewer, Right::ProjectManagement,
    Right::ProjectDetails, Right::FinancingPlan, Right::Evaluations};

std::vector<Right> allRightsBut(const std::set<Right>& kept)
{
    std::vector<Right> lacking;
    for (int number = 1; number <= int(Right::Addresses); ++number) {
        if (!kept.contains(Right(number)))
            lacking.push_back(Right(number));
    }
    return lacking;
}

/// What a position's bookings add up to, counted here apart from the program's own sums.
std::pair<Money, Money> paidAndCorrected(const std::vector<Row>& bookings)
{
    using enum Buchungsart;
    using db::bpba;
    Money paid;
    Money corrected;
    for (const Row& booking : bookings) {
        const Money amount = booking[bpba.betrag];
        const Buchungsart kind = booking[bpba.art_id];
        if (kind == Auszahlung)
            paid += amount.abs();
        else if (kind == Rueckzahlung || kind == AlteRueckzahlung)
            paid -= amount.abs();
        else if (kind == Korrektur)
            corrected += amount;
    }
    return {paid, corrected};
}

/// These are opened on something, such as a library, that a new installation has as well.
const QStringList scenesWithoutData{"bibliothek",    "editcaption", "editmemo",
                                    "fileselection", "frmfiltr",    "getdate"};

/// Those that only a scene brings up, such as the print preview or a companion window: on a new
/// installation the scene goes as far as the rows there allow.
bool hasOnlyAScene(const QString& window)
{
    Registry registry;
    registerWindows(registry);
    return !registry.entries().contains(window);
}

int setting(const char* name, int otherwise)
{
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariableIntValue(name) : otherwise;
}

QStringList subjects()
{
    const std::set<QString> windows = allWindows();
    return QStringList(windows.begin(), windows.end()) << roaming << roamingAsAushilfe;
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
        addUser(aushilfe, allRightsBut(rightsOfAushilfe));
    }
    ~MonkeyTest() override { QDir::setCurrent(m_folderBefore); }

    /// Up to one of the scene's pictures.
    void enterScene()
    {
        struct Reached
        {};
        // A scene may answer the boxes in its own way.
        const auto answerAgain = qScopeGuard([this] { monkey.answerForItself(); });
        // A scene may close its form after the last picture.
        for (const int chance : {25, 100}) {
            try {
                playScene(subject, ui, [&](const QString& picture) {
                    monkey.note("scene " + picture);
                    if (dice.percent(chance))
                        throw Reached();
                });
            } catch (const Reached&) {
            } catch (const std::exception& stop) {
                // Such as a step on a form that a new installation has no rows to open.
                if (!isEmptyInstallation || !ui.isRunning())
                    throw;
                monkey.note(QString("scene stops: ") + stop.what());
            }
            if (ui.desk().activeForm())
                return;
        }
    }

    /// Now and then as the clerk with few rights.
    void restart(bool withFirstWindow)
    {
        const bool asAushilfe = subject == roamingAsAushilfe || dice.percent(30);
        const QString user = asAushilfe ? aushilfe : QString();
        monkey.note("starts the program" + (user.isEmpty() ? QString() : " as " + user));
        startWorkstation(ui, {.home = site.home(), .password = site.password, .user = user},
                         withFirstWindow);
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
            } else if (isRoaming() || monkey.hasHome() || ++away < excursion) {
                monkey.step();
            } else {
                away = 0;
                bringBack(bringUp);
            }
        }
        monkey.closeForms();
        ASSERT_EQ(loggedError(), "") << monkey.trail().toStdString();
        expectTotalsAgreeWithTheLogs();
    }

    /// Every command that books keeps the totals of its positions in its own transaction; a plan
    /// takes its positions' totals up when the form that booked closes.
    void expectTotalsAgreeWithTheLogs()
    {
        using namespace db;
        std::map<int, std::pair<Money, Money>> byPlan;
        for (const Row& position : store->rows(fiplapos)) {
            const auto counted = paidAndCorrected(
                store->rows(bpba, bpba.kto_id == position.key() && !bpba.storniert));
            EXPECT_EQ(std::pair(position[fiplapos.gebucht], position[fiplapos.korrektur]), counted)
                << "position " << position.key() << '\n'
                << monkey.trail().toStdString();
            auto& [paid, corrected] = byPlan[position[fiplapos.fp_id]];
            paid += position[fiplapos.gebucht];
            corrected += position[fiplapos.korrektur];
        }
        if (ui.isRunning() && ui.desk().activeForm())
            return;
        for (const Row& plan : store->rows(fiplakopf)) {
            EXPECT_EQ(std::pair(plan[fiplakopf.gebucht], plan[fiplakopf.korrektur]),
                      byPlan[plan.key()])
                << "plan " << plan.key() << '\n'
                << monkey.trail().toStdString();
        }
    }

    void bringBack(const std::function<void()>& bringUp)
    {
        monkey.closeForms();
        if (!ui.isRunning() || ui.desk().activeForm())
            restart(false);
        ui.app().pnAktJahr = Clock::today().year(); // the scenes look for their rows in it
        try {
            bringUp();
        } catch (const std::exception& stop) {
            // The monkey has changed the rows that the scene counts on, such as a title it seeks.
            monkey.note(QString("scene stops: ") + stop.what());
        }
        monkey.settleHere();
    }

    bool isRoaming() const { return subject == roaming || subject == roamingAsAushilfe; }

    /// Where a scene may find no rows to open its window on.
    bool isEmptyInstallation = false;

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
    expectTotalsAgreeWithTheLogs();
    start();
    play([this] { isRoaming() ? restart(true) : enterScene(); });
}

TEST_P(MonkeyTest, OnEmptyInstallation)
{
    isEmptyInstallation = true;
    start();
    bool withNewRow = dice.percent(50);
    play([&] {
        if (isRoaming())
            return restart(true);
        if (scenesWithoutData.contains(subject) || hasOnlyAScene(subject))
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

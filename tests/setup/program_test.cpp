/*
 * Starts the two programs as child processes and judges them by exit code and printed text, then
 * drives the password dialog in-process with key events. Runs of the setup program within one test
 * share a home folder, so a later run meets what an earlier one left there. The children get no
 * display variables, while the dialog needs a window that can become active.
 */
#include "setup/ui/password_dialog.h"
#include "shell/logic/password.h"
#include "shell/tables/users.h"
#include "support/engines.h"

#include <QLabel>
#include <QProcess>
#include <QTest>

namespace fondara::setup {
namespace {

class SetupProgramTest : public EngineTest
{
protected:
    // Sqlite needs no more than the home folder, so the server options are added for the other
    // engine alone. The member initializers have run by now, so these follow --home.
    SetupProgramTest()
    {
        if (engine() == Engine::Sqlite)
            return;
        const Server server = testServer();
        options << "--host" << server.host << "--database" << server.database << "--user"
                << server.user << "--schema" << server.programSchema;
    }

    /// Runs the program without a display, and gives its exit code.
    int run(const QByteArray& input)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(name);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(SETUP_PROGRAM, options);
        process.write(input);
        // Gives the child the end of its input; a child that reads to the end would otherwise wait
        // until the 120 seconds are over.
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(120'000));
        output = process.readAll();
        // A crashed child has no meaningful exit code, so -1 stands for it and cannot pass for the
        // 0 or 1 that the tests expect.
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    const QString home = folder() + "/Fondara";
    QStringList options{"--home", home};
    QString output;
};
ON_BOTH_ENGINES(SetupProgramTest);

TEST_P(SetupProgramTest, TakesThePasswordFromItsInputAndHasNoneBuiltIn)
{
    EXPECT_EQ(run(""), 1);
    EXPECT_TRUE(output.contains("braucht fondara-setup ein Terminal oder eine Anzeige"))
        << qPrintable(output);
    // An empty line must fail like no input at all, and neither attempt may leave a home folder
    // behind.
    EXPECT_EQ(run("\n"), 1);
    EXPECT_FALSE(QFile::exists(home));

    ASSERT_EQ(run("Türmchen22\n"), 0) << qPrintable(output);
    EXPECT_TRUE(output.contains("ersten 8 Zeichen"));
    // Searched without the ü, so that an echoed password is found whatever encoding the umlaut
    // came out in.
    EXPECT_FALSE(output.contains("rmchen"));
    // With the installation in place, the same empty input that failed above succeeds.
    EXPECT_EQ(run(""), 0) << qPrintable(output);

    const auto data = Store::open(Location::ofData(home, home + "/DATA"), Place::Data);
    EXPECT_EQ(data->location().engine(), engine());
    // The first 8 characters of Türmchen22 are Türmchen, and the match ignores case, umlaut
    // included.
    EXPECT_TRUE(password::matches("TÜRMCHEN", data->find(db::sysuser, 1).value()[db::sysuser.pw]));
}

TEST(CommandLine, BothProgramsSpeakGermanOnTheirCommandLine)
{
    struct Case
    {
        QStringList programs;
        QStringList arguments;
        int exitCode;
        const char* said;
    };
    const QStringList both{FONDARA_PROGRAM, SETUP_PROGRAM};
    const Case cases[] = {
        {both, {"--help"}, 0, "Aufruf: "},
        {both, {"--help-all"}, 0, "Aufruf: "},
        {both, {"--gibtsnicht"}, 1, "Unbekannte Option 'gibtsnicht'."},
        {both, {"--home"}, 1, "Nach '--home' fehlt der Wert."},
        {{FONDARA_PROGRAM}, {"--home", "/srv/fondara"}, 1, "findet keine Anzeige"},
    };
    // No locale and no display, as for a service: the options are read before any window.
    QProcessEnvironment environment;
    environment.insert("PATH", "/usr/bin:/bin");
    for (const Case& c : cases) {
        for (const QString& program : c.programs) {
            SCOPED_TRACE(QString(program + ' ' + c.arguments.join(' ')).toStdString());
            QProcess process;
            process.setProcessEnvironment(environment);
            process.setProcessChannelMode(QProcess::MergedChannels);
            process.start(program, c.arguments);
            ASSERT_TRUE(process.waitForFinished(60'000));
            const QString output = QString::fromUtf8(process.readAll());
            EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(process.exitCode(), c.exitCode);
            EXPECT_TRUE(output.contains(c.said)) << qPrintable(output);
            for (const char* english :
                 {"Usage", "Options:", "Displays", "Unknown", "Missing", "qmljsdebugger", "qt."})
                EXPECT_FALSE(output.contains(english)) << qPrintable(output);
        }
    }
}

TEST(PasswordDialog, StaysOpenUntilBothEntriesAgree)
{
    PasswordDialog dialog("/srv/fondara");
    dialog.show();
    const auto enter = [&](const char* first, const char* second) {
        QTest::keyClicks(dialog.focusWidget(), first);
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(dialog.focusWidget(), second);
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
    };
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    enter("geheim", "gemein");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.findChild<QLabel*>("lblHinweis")->text().contains("nicht überein"));

    // The password is exactly geheim only if these keys replace the rejected entries, with the
    // focus back in the first field.
    enter("geheim", "geheim");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.password(), "geheim");
}

} // namespace
} // namespace fondara::setup

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace fondara {
namespace {

struct Ran
{
    int exitCode = -1;
    QString output;
};

/// Without a display, and with nothing that shows the loader the way to the build. `variable` is
/// set to 1, or to what follows its "=".
Ran run(const QString& program, const QStringList& arguments, const QString& variable = {},
        const QByteArray& input = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LD_LIBRARY_PATH"})
        environment.remove(name);
    if (!variable.isEmpty())
        environment.insert(variable.section('=', 0, 0),
                           variable.section('=', 1).isEmpty() ? "1" : variable.section('=', 1));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(120'000)) << qPrintable(program);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAll()};
}

TEST(InstallTest, TheInstalledProgramsRunWhereverTheFolderIsMovedAndAnswerWithoutADisplay)
{
    const QTemporaryDir room;
    const QString installed = room.filePath("installed");
    const Ran installing = run(CMAKE_PROGRAM, {"--install", BUILD_FOLDER, "--prefix", installed});
    ASSERT_EQ(installing.exitCode, 0) << qPrintable(installing.output);
    // A run path that named the folder it was installed to would not survive this.
    const QString home = room.filePath("moved");
    ASSERT_TRUE(QDir().rename(installed, home));

    for (const char* name : {"fondara", "fondara-setup"}) {
        const QString program = home + "/bin/" + name;
        const Ran version = run(program, {"--version"});
        EXPECT_EQ(version.exitCode, 0) << name << qPrintable(version.output);
        EXPECT_TRUE(version.output.contains(FONDARA_VERSION)) << qPrintable(version.output);
        const Ran help = run(program, {"--help"});
        EXPECT_EQ(help.exitCode, 0) << name << qPrintable(help.output);
        EXPECT_TRUE(help.output.contains("--home")) << qPrintable(help.output);

        // The loader tells where it finds each library, and runs nothing.
        const QStringList ours =
            run(program, {}, "LD_TRACE_LOADED_OBJECTS").output.split('\n').filter("libfondara_");
        EXPECT_FALSE(ours.isEmpty()) << name;
        for (const QString& library : ours) {
            const QString found = library.section("=> ", 1).section(" (", 0, 0);
            EXPECT_EQ(QFileInfo(found).canonicalPath(),
                      QFileInfo(home + "/lib/fondara").canonicalFilePath())
                << qPrintable(library);
        }
    }

    // Without --home, the workstation would look for an installation among the programs.
    const Ran homeless = run(home + "/bin/fondara", {}, "QT_QPA_PLATFORM=offscreen");
    EXPECT_EQ(homeless.exitCode, 1);
    EXPECT_TRUE(homeless.output.contains("In " + home + "/bin liegen die Programme selbst"))
        << qPrintable(homeless.output);
    EXPECT_TRUE(homeless.output.contains("--home DIR")) << qPrintable(homeless.output);

    // A desktop's menu shows the program with its icon, and `man` its manual in any language;
    // printed words break by the patterns beside the programs.
    for (const char* file :
         {"applications/fondara.desktop", "icons/hicolor/scalable/apps/fondara.svg",
          "doc/fondara/copyright", "doc/fondara/changelog.gz", "man/man1/fondara.1.gz",
          "man/man1/fondara-setup.1.gz", "man/de/man1/fondara.1.gz", "fondara/hyph_de_1996.dic"})
        EXPECT_TRUE(QFileInfo(home + "/share/" + file).size() > 0) << file;
}

TEST(InstallTest, TheSetUpRefusesToMakeAnInstallationAmongThePrograms)
{
    const QTemporaryDir room;
    const QString prefix = room.filePath("usr");
    ASSERT_EQ(run(CMAKE_PROGRAM, {"--install", BUILD_FOLDER, "--prefix", prefix}).exitCode, 0);
    const QString programs = prefix + "/bin";
    const auto entries = [&] {
        return QDir(programs).entryList(QDir::AllEntries | QDir::Hidden).join(' ');
    };
    const QString before = entries();

    for (const QStringList& home :
         {QStringList(), {"--home", programs}, {"--home", prefix + "/bin/"}}) {
        const Ran setUp = run(programs + "/fondara-setup", home, {}, "geheim12\n");
        EXPECT_EQ(setUp.exitCode, 1) << qPrintable(home.join(' '));
        EXPECT_TRUE(setUp.output.contains("In " + programs + " liegen die Programme selbst"))
            << qPrintable(setUp.output);
        EXPECT_TRUE(setUp.output.contains("--home DIR")) << qPrintable(setUp.output);
        EXPECT_EQ(entries(), before);
    }

    // Outside /usr, no search path leads to the program, nor a theme to its icon.
    QFile entry(prefix + "/share/applications/fondara.desktop");
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    EXPECT_TRUE(text.contains("\nExec=" + programs + "/fondara --home /srv/fondara\n"))
        << qPrintable(text);
    EXPECT_TRUE(
        text.contains("\nIcon=" + prefix + "/share/icons/hicolor/scalable/apps/fondara.svg\n"))
        << qPrintable(text);
}

} // namespace
} // namespace fondara

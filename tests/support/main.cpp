#include "support/child_process.h"
#include "support/offscreen.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

/// Drops the remarks of the platform without a display on what it cannot do.
void printMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    if (!text.startsWith("This plugin does not support"))
        fprintf(stderr, "%s\n", qPrintable(text));
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    qInstallMessageHandler(printMessage);
    fondara::paintOffscreen();
    // Qt would remark on the missing folder in every test.
    const QTemporaryDir runtimeFolder;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", runtimeFolder.path().toLocal8Bit());
    // Qt's file dialog keeps the folders that it visited in the user's settings, and would begin
    // a test where an earlier run has been.
    const QTemporaryDir settingsFolder;
    qputenv("XDG_CONFIG_HOME", settingsFolder.path().toLocal8Bit());
    const QApplication application(argc, argv);
    if (const auto exitCode = fondara::runChildProgram(QCoreApplication::arguments()))
        return *exitCode;
    return RUN_ALL_TESTS();
}

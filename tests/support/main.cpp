#include "support/child_process.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    if (const auto exitCode = fondara::runChildProgram(QCoreApplication::arguments()))
        return *exitCode;
    return RUN_ALL_TESTS();
}

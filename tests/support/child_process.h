#pragma once

// A second real process for a test: the test program itself, started on one function.
//
//     CHILD_PROGRAM(holdLock)
//     {
//         const auto store = Store::open(toLocation(arguments[0]), Place::Data);
//         const Lock lock = store->tryLock("x");
//         tellParent("held");
//         waitForParent();
//     }
//
//     ChildProcess child("holdLock", {toArgument(location)});
//     ASSERT_EQ(child.readLine(), "held");
//     child.kill();

#include "store/location.h"

#include <QProcess>

namespace fondara {

/// The parent's side. A child that is still running when this ends is killed.
class ChildProcess
{
public:
    static constexpr int patienceMs = 120'000;

    explicit ChildProcess(const QString& childProgram, const QStringList& arguments = {});
    ~ChildProcess();

    /// Waits for the next line that the child tells; empty when it ends without one. The usual
    /// patience is generous, because it matters only when a test hangs; -1 is for ever.
    QString readLine(int patience = patienceMs);
    void writeLine(const QString& line = {});

    /// As `kill -9`; returns when the process is gone.
    void kill();
    /// Waits for the end. 0 when the function returned, 1 when it threw, -1 after a signal.
    int exitCode();

private:
    QProcess m_process;
};

// The child's side. Its clock runs, unless it sets it.
void tellParent(const QString& line);
/// The parent's next line.
QString waitForParent();
/// Ends this process as `kill -9` does.
[[noreturn]] void crashNow();

QString toArgument(const Location& location);
Location toLocation(const QString& argument);

using ChildProgram = void (*)(const QStringList& arguments);
bool registerChildProgram(const char* name, ChildProgram program);
/// For main(): the exit code, when the command line asks for a child program.
std::optional<int> runChildProgram(const QStringList& commandLine);

} // namespace fondara

#define CHILD_PROGRAM(name)                                                                        \
    void name(const QStringList& arguments);                                                       \
    const bool name##IsRegistered = fondara::registerChildProgram(#name, name);                    \
    void name([[maybe_unused]] const QStringList& arguments)

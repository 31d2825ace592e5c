/*
 * Runs the test program a second time as a child and talks with it line by line over standard
 * input and output. The parent starts itself with `--child`, a name and the arguments; in the
 * child, `runChildProgram` looks the name up among the registered functions and calls it.
 */
#include "support/child_process.h"

#include <QCoreApplication>

#include <csignal>
#include <iostream>

namespace fondara {

namespace {

std::map<QString, ChildProgram>& childPrograms()
{
    // Built on first use, because functions register while globals are being initialised, in no
    // fixed order across files.
    static std::map<QString, ChildProgram> programs;
    return programs;
}

} // namespace

ChildProcess::ChildProcess(const QString& childProgram, const QStringList& arguments)
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QCoreApplication::applicationFilePath(),
                    QStringList{"--child", childProgram} + arguments);
    if (!m_process.waitForStarted(patienceMs))
        throw std::runtime_error(m_process.errorString().toStdString());
}

ChildProcess::~ChildProcess()
{
    kill();
}

QString ChildProcess::readLine(int patience)
{
    // Data may arrive without a full line, so this waits again, up to `patience` each time, until
    // a line is there or the wait fails.
    while (!m_process.canReadLine() && m_process.waitForReadyRead(patience)) {
    }
    return QString::fromUtf8(m_process.readLine()).trimmed();
}

void ChildProcess::writeLine(const QString& line)
{
    m_process.write(line.toUtf8() + '\n');
    m_process.waitForBytesWritten(patienceMs);
}

void ChildProcess::kill()
{
    m_process.kill();
    m_process.waitForFinished(patienceMs);
}

int ChildProcess::exitCode()
{
    if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(patienceMs))
        throw std::runtime_error("The child process does not end.");
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

void tellParent(const QString& line)
{
    // `endl` flushes; otherwise the line could stay in the buffer while the parent waits for it.
    std::cout << line.toStdString() << std::endl;
}

QString waitForParent()
{
    std::string line;
    if (!std::getline(std::cin, line))
        throw std::runtime_error("The parent process is gone.");
    return QString::fromStdString(line);
}

void crashNow()
{
    std::raise(SIGKILL);
    // Never reached in practice, but the function must not return.
    std::abort();
}

QString toArgument(const Location& location)
{
    if (!location.server)
        return location.file;
    const Server& server = *location.server;
    // The order is that of `toLocation`, which tells a server by its four parts from a file by its
    // one.
    return QStringList{server.host, server.database, server.user, location.schema}.join('\n');
}

Location toLocation(const QString& argument)
{
    const QStringList parts = argument.split('\n');
    if (parts.size() == 1)
        return {.file = argument};
    return {.server = Server{.host = parts[0], .database = parts[1], .user = parts[2]},
            .schema = parts[3]};
}

bool registerChildProgram(const char* name, ChildProgram program)
{
    return childPrograms().emplace(name, program).second;
}

std::optional<int> runChildProgram(const QStringList& commandLine)
{
    if (commandLine.value(1) != "--child")
        return {};
    try {
        // An unknown name makes `at` throw, which ends in exit code 1 as well.
        childPrograms().at(commandLine.value(2))(commandLine.mid(3));
    } catch (const std::exception& error) {
        std::cerr << qPrintable(commandLine.value(2)) << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}

} // namespace fondara

#pragma once

#include <QFile>

namespace fondara {

/// Numbered locks in one file. They never wait, and the operating system frees them when their
/// holder ends, however it ends. Two LockFiles exclude each other even within one process.
class LockFile
{
public:
    /// Creates the file when it is missing; throws std::runtime_error when that fails.
    explicit LockFile(const QString& path);

    bool tryLock(qint64 number);
    void unlock(qint64 number);

    /// Looks without taking the lock, so that it cannot make another's attempt fail.
    bool isHeldByOther(qint64 number) const;

private:
    QFile m_file;
};

} // namespace fondara

#pragma once

#include <QString>

#include <chrono>
#include <optional>

namespace fondara::desktop {

/// Keeps the other writers of a shared file out while it lives, by a lock on a file beside it
/// that goes again at the end. The system frees the lock when its holder ends, however it ends,
/// so that a stopped writer leaves nobody locked out. What somebody placed at the lock's name
/// and is no regular file, a pipe or a link to a device among them, is refused at once, never
/// opened to wait on or to be read.
class WriteLock
{
public:
    WriteLock(const QString& lockFile, std::chrono::milliseconds patience);
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;
    ~WriteLock();

    bool isHeld() const { return m_handle >= 0; }
    /// Why the lock's name cannot be used, naming it; nothing when it is only held by another.
    const std::optional<QString>& problem() const { return m_problem; }

private:
    /// One attempt: true when it is decided, held or refused.
    bool tryOnce();

    QString m_path;
    int m_handle = -1;
    std::optional<QString> m_problem;
};

} // namespace fondara::desktop

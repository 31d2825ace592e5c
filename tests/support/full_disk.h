#pragma once

// A disk that is all but full, for this process. A limit on the size of its files stands in for
// it: a write past the limit fails as it fails on a full disk, and the process goes on.

#include <QtGlobal>

#include <csignal>
#include <sys/resource.h>

namespace fondara {

/// While it lives, no file grows past `room` bytes.
class FullDisk
{
public:
    explicit FullDisk(qint64 room)
    {
        getrlimit(RLIMIT_FSIZE, &m_usual);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit full{rlim_t(room), m_usual.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &m_usual);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_usual{};
    void (*m_signal)(int) = SIG_DFL;
};

} // namespace fondara

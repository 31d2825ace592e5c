#include "store/log_checkpoints.h"

#include <sqlite3.h>

#include <cstring>

namespace fondara {

LogCheckpoints::LogCheckpoints(sqlite3* engine, std::string file)
    : m_engine(engine)
    , m_file(std::move(file))
    , m_thread([this] { work(); })
{
    // Replaces the engine's own checkpoints in the commit.
    sqlite3_wal_hook(m_engine, &LogCheckpoints::afterCommit, this);
}

LogCheckpoints::~LogCheckpoints()
{
    sqlite3_wal_autocheckpoint(m_engine, pagesBeforeCheckpoint);
    {
        const std::lock_guard lock(m_mutex);
        m_isEnding = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

int LogCheckpoints::afterCommit(void* self, sqlite3* /*engine*/, const char* schema, int pages)
{
    if (pages < pagesBeforeCheckpoint || std::strcmp(schema, "main") != 0)
        return SQLITE_OK;
    auto& checkpoints = *static_cast<LogCheckpoints*>(self);
    {
        const std::lock_guard lock(checkpoints.m_mutex);
        checkpoints.m_isDue = true;
    }
    checkpoints.m_wake.notify_one();
    return SQLITE_OK;
}

void LogCheckpoints::work()
{
    sqlite3* own = nullptr;
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [&] { return m_isDue || m_isEnding; });
        if (m_isEnding)
            break;
        m_isDue = false;
        lock.unlock();
        // A connection finds the log only once it has read the file.
        if (!own
            && (sqlite3_open_v2(m_file.c_str(), &own, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
                || sqlite3_exec(own, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr,
                                nullptr)
                       != SQLITE_OK)) {
            sqlite3_close(own);
            own = nullptr;
        }
        // A checkpoint that a reader or writer holds up moves what it can; the next one the rest.
        if (own) {
            sqlite3_busy_timeout(own, 100);
            sqlite3_wal_checkpoint_v2(own, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        }
        lock.lock();
    }
    lock.unlock();
    sqlite3_close(own);
}

} // namespace fondara

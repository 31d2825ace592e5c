#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace fondara {

/// Moves what a database's write-ahead log holds into its file on a thread and a connection of its
/// own, so that a commit of many rows does not wait for the copy and the disk. The engine would do
/// it in the commit that makes the log long.
class LogCheckpoints
{
public:
    /// Takes over the checkpoints of `engine`'s main database, the file `file`.
    LogCheckpoints(sqlite3* engine, std::string file);
    LogCheckpoints(const LogCheckpoints&) = delete;
    LogCheckpoints& operator=(const LogCheckpoints&) = delete;
    /// Waits for a checkpoint under way, and leaves the log to the engine again.
    ~LogCheckpoints();

    /// The pages of the log after which its content is moved.
    static constexpr int pagesBeforeCheckpoint = 1000;

private:
    static int afterCommit(void* self, sqlite3* engine, const char* schema, int pages);
    void work();

    sqlite3* m_engine;
    const std::string m_file;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_isDue = false;
    bool m_isEnding = false;
    std::thread m_thread;
};

} // namespace fondara

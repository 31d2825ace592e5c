#include "store/connection.h"
#include "store/store.h"

namespace fondara {

namespace {

/// One name for each depth, so that a savepoint need not be released: rolling back to the latest
/// of a name leaves those of the levels around it, and the commit releases them all.
QString savepointAt(size_t depth)
{
    return "nested" + QString::number(depth);
}

void failIf(bool isSpoilt)
{
    if (isSpoilt)
        throw StoreError(StoreError::Kind::Other, "Ein Teil des Vorgangs ist gescheitert.");
}

} // namespace

void Store::runTransaction(const std::function<bool()>& work)
{
    failIf(m_isSpoilt); // or rolling back to the new savepoint would pass for a cure
    if (m_levels.empty())
        m_connection->begin();
    else
        m_connection->execute("SAVEPOINT " + savepointAt(m_levels.size()));
    m_levels.push_back({m_changes.size(), m_undos.size(), m_dones.size()});

    try {
        if (work())
            return commitLevel();
    } catch (...) {
        rollBackLevel();
        throw;
    }
    rollBackLevel();
}

void Store::commitLevel()
{
    failIf(m_isSpoilt);
    if (m_levels.size() > 1) {
        m_levels.pop_back();
        return;
    }
    if (m_hook && !m_changes.empty()) {
        const Unrecorded ownWriting(*this);
        m_hook(m_changes);
        failIf(m_isSpoilt);
    }
    m_connection->commit();
    m_changes.clear();
    m_undos.clear();
    m_levels.pop_back();
    for (const std::function<void()>& done : std::exchange(m_dones, {}))
        done();
}

void Store::rollBackLevel() noexcept
{
    const Level level = m_levels.back();
    m_levels.pop_back();
    m_isSpoilt = false;
    if (m_levels.empty()) {
        m_connection->rollBack();
    } else {
        try {
            m_connection->execute("ROLLBACK TO " + savepointAt(m_levels.size()));
        } catch (const StoreError&) {
            m_isSpoilt = true; // the engine has given up the whole transaction
        }
    }

    m_changes.resize(level.changes);
    m_dones.resize(level.dones);
    for (; m_undos.size() > level.undos; m_undos.pop_back())
        m_undos.back()();
}

void Store::writing(const std::function<void()>& work)
{
    if (m_levels.empty())
        return transaction(work);
    failIf(m_isSpoilt);
    try {
        work();
    } catch (...) {
        m_isSpoilt = true;
        throw;
    }
}

void Store::onRollback(std::function<void()> undo)
{
    if (inTransaction())
        m_undos.push_back(std::move(undo));
}

void Store::onCommit(std::function<void()> done)
{
    if (inTransaction())
        m_dones.push_back(std::move(done));
    else
        done();
}

void Store::setChangeHook(std::function<void(const std::vector<Change>&)> hook)
{
    m_hook = std::move(hook);
}

void Store::record(Change change)
{
    if (m_hook && m_unrecorded == 0 && !change.keys.empty())
        m_changes.push_back(std::move(change));
}

} // namespace fondara

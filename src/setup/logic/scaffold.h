#pragma once

#include "store/store.h"

namespace fondara::setup {

/// Whether there is a store, of this or an older version. Throws for a foreign or newer one.
bool storeExists(const Location& location, Place place);

/// Creates folders, files and stores, and takes them away again unless it is told to keep them.
/// What was there before is never taken away. Failures throw std::runtime_error.
class Scaffold
{
public:
    Scaffold() = default;
    Scaffold(const Scaffold&) = delete;
    ~Scaffold();

    /// With its missing parents.
    void addFolder(const QString& folder);
    /// Calls `write` unless the file exists.
    void addFile(const QString& file, const std::function<void()>& write);
    /// The store stays open as long as the scaffold.
    Store& addStore(const Location& location, Place place);

    void keep() { m_removals.clear(); }

private:
    std::vector<std::unique_ptr<Store>> m_stores;
    std::vector<std::function<void()>> m_removals;
};

} // namespace fondara::setup

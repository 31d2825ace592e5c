/*
 * Creates folders, files and stores, and notes for each new one how to undo it. The destructor
 * runs these notes unless keep() has cleared them, so an exception on the way takes back what was
 * made. What existed beforehand gets no note.
 */
#include "setup/logic/scaffold.h"

#include "desktop/files.h"

namespace fondara::setup {

bool storeExists(const Location& location, Place place)
{
    try {
        Store::open(location, place);
    } catch (const StoreError& error) {
        if (error.kind() == StoreError::Kind::Missing)
            return false;
        // An older store counts as there, so addStore() does not note it for removal.
        if (error.kind() != StoreError::Kind::TooOld)
            throw;
    }
    return true;
}

Scaffold::~Scaffold()
{
    // Last made goes first: files leave before their folder, since rmdir() removes only an empty
    // one.
    for (const auto& removal : m_removals | std::views::reverse) {
        try {
            removal();
        } catch (const StoreError&) {
            // The server is gone. The next run takes up what is left there.
        }
    }
}

void Scaffold::addFolder(const QString& folder)
{
    const QFileInfo info(QDir::cleanPath(folder));
    if (info.isDir())
        return;
    if (!info.isRoot())
        addFolder(info.absolutePath());
    const QString path = QDir::toNativeSeparators(info.filePath());
    if (!QDir().mkdir(path))
        throw std::runtime_error(
            ("Der Ordner " + path + " konnte nicht angelegt werden.").toStdString());
    m_removals.push_back([path] { QDir().rmdir(path); });
}

void Scaffold::addFile(const QString& file, const std::function<void()>& write)
{
    if (desktop::fileExists(file))
        return;
    // Noted before writing, so that a half-written file goes too when write() throws.
    m_removals.push_back([file] { QFile::remove(file); });
    write();
}

Store& Scaffold::addStore(const Location& location, Place place)
{
    const bool isNew = !storeExists(location, place);
    const size_t index = m_stores.size();
    m_stores.push_back(Store::create(location, place));
    // Keeps the index, as a reference into m_stores would dangle once the vector grows.
    if (isNew)
        m_removals.push_back([this, index] { Store::destroy(std::move(m_stores[index])); });
    return *m_stores.back();
}

} // namespace fondara::setup

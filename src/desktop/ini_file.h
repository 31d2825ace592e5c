#pragma once

#include <QString>

namespace fondara {

/// A settings file that people also edit by hand. Unlike QSettings it leaves comments and other
/// lines as they are, and writes the blanks of a section's name as blanks. Sections and keys
/// compare without regard to case.
class IniFile
{
public:
    explicit IniFile(QString path) : m_path(std::move(path)) {}

    const QString& path() const { return m_path; }

    /// `fallback` when the file, the section or the key is missing, or the value is empty.
    QString read(const QString& section, const QString& key, const QString& fallback = {}) const;

    /// Creates the file and the section when they are missing. False when nothing was written.
    bool write(const QString& section, const QString& key, const QString& value) const;

private:
    QString m_path;
};

} // namespace fondara

#pragma once

#include <QString>

#include <optional>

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
    /// Each line is read as UTF-8 when it is, else as Latin-1, and the lines that it does not
    /// change are written back as they were.
    bool write(const QString& section, const QString& key, const QString& value) const;

    /// The notice when the file is there but no file to read, such as a named pipe; it is then
    /// neither read nor written.
    std::optional<QString> problem() const;

private:
    QString m_path;
};

} // namespace fondara

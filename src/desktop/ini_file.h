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

    bool hasSection(const QString& section) const;

    /// Creates the file and the section when they are missing. False when nothing was written.
    /// Each line is read as UTF-8 when it is, else as Latin-1; a file that begins with the mark
    /// of UTF-16 is read and written in UTF-16. The lines that it does not change are written
    /// back as they were, with their line ends (LF, CR LF or CR), and a file that ended without
    /// a line end still does.
    bool write(const QString& section, const QString& key, const QString& value) const;

    /// The notice when the file is there but is not read, such as a named pipe, a link, a file
    /// too large for settings or one in an encoding that is not read, or when its lock file is
    /// no regular file; it is then neither read nor written.
    std::optional<QString> problem() const;

private:
    QString m_path;
};

} // namespace fondara
